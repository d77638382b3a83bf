// Where the driver's intent meets the physics: holds the steering and pedal values that the
// panel, keyboard, controller and autopilot write, and hands them to the controller every step.
#pragma once

#include <string>

#include "controls/DriverControls.h"
#include "engine/component.h"
#include "engine/physics/physics_world.h"

namespace engine::vehicle {
class VehicleController;
}

namespace game {

class SteeringWheel;

class VehicleStandardInput : public engine::Component, public DriverControls {
public:
    engine::vehicle::VehicleController* target = nullptr;
    bool continuousForwardAndReverse = true;
    std::string steerAxis;        // the platform's steering axis; see the .cpp for its default
    int resetVehicleKey = 13;     // Return
    bool m_doReset = false;
    // steerInput, forwardInput, reverseInput, handbrakeInput come from DriverControls.
    SteeringWheel* steer = nullptr;

protected:
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;
};

}  // namespace game
