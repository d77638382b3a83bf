// Turntable: turns the garage's stand slowly about its upright axis, so every side of the bus on
// show comes round. It runs on per-frame time and holds while time stands still.
#pragma once

#include "engine/component.h"

namespace game {

class Turntable : public engine::Component {
public:
    float degreesPerSecond = 18.0f;

protected:
    void update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace game
