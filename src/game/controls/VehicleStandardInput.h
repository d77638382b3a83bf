// Where the driver's intent meets the physics: holds the steering and pedal values that the
// panel, keyboard, controller and autopilot write, and hands them to the controller every step.
#pragma once

#include <string>

#include "controls/DriverControls.h"
#include "engine/component.h"
#include "engine/input.h"

namespace engine::vehicle {
class VehicleController;
}

namespace game {

class SteeringWheel;

class VehicleStandardInput : public engine::Component, public DriverControls {
public:
    engine::vehicle::VehicleController* target = nullptr;  // found on the same object when empty
    bool continuousForwardAndReverse = true;
    std::string steerAxis{engine::axes::horizontal};  // read on a desktop only
    engine::Key resetVehicleKey = engine::Key::Return;
    bool m_doReset = false;
    // steerInput, forwardInput, reverseInput, handbrakeInput come from DriverControls.
    SteeringWheel* steer = nullptr;

    // Below this the desktop's steering axis counts as centred: no key or stick is steering.
    static constexpr float kAxisDeflected = 0.01f;

protected:
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

private:
    bool axisSteering_ = false;  // the desktop axis wrote steerInput at the last step
    float axisValue_ = 0.0f;     // what it wrote
};

}  // namespace game
