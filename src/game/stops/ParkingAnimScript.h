// A three-piece stop marker that runs: one piece at a time is missing, the gap moving 0, 1, 2, 1
// every half second of game time.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

class ParkingAnimScript : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.5f;

    engine::Routine animate();

protected:
    void start() override;
};

}  // namespace game
