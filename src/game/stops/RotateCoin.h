// Keeps a marker's coin spinning about its own z axis, a fixed angle a frame times the time
// scale: it stands still while the game is paused.
#pragma once

#include "engine/component.h"

namespace game {

class RotateCoin : public engine::Component {
public:
    float rotationvalue = 0.0f;  // degrees a frame at normal speed

    explicit RotateCoin(float degreesPerFrame = 0.0f) : rotationvalue(degreesPerFrame) {}

protected:
    void update() override;
};

}  // namespace game
