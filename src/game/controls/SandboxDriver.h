// The sandbox's driver: the keyboard and a game controller (through the engine's named axes)
// write the driver's controls, which reach the vehicle controller every physics step.
#pragma once

#include <functional>

#include "controls/DriverControls.h"
#include "engine/component.h"
#include "engine/input.h"

namespace engine::vehicle {
class VehicleController;
}

namespace game {

class SandboxDriver : public engine::Component {
public:
    static constexpr engine::Key kHandbrakeKey = engine::Key::Space;
    static constexpr engine::Key kResetKey = engine::Key::Return;

    explicit SandboxDriver(engine::vehicle::VehicleController& car) : car_(car) {}

    DriverControls controls;
    // Called with the bus just before a reset rights it, to put it somewhere it can drive on
    // (the sandbox: the nearest road); without it the bus is righted where it stands.
    std::function<void(engine::SceneObject& bus)> placeForReset;

protected:
    void update() override;
    void fixedUpdate() override;

private:
    engine::vehicle::VehicleController& car_;
    bool resetPending_ = false;
    double nextReport_ = 0.0;
};

}  // namespace game
