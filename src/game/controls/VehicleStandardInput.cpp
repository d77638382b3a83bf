// The input adapter: steering from tilt, the wheel or the desktop's axis, the pedal rule, and the
// hand-over of all four inputs to the vehicle controller at every physics step.
#include "controls/VehicleStandardInput.h"

#include <algorithm>
#include <cmath>

#include "controls/SteeringWheel.h"
#include "core/Constants.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "vehicle/vehicle_controller.h"

namespace game {

void VehicleStandardInput::onEnable() {
    if (!target) target = object().getComponent<engine::vehicle::VehicleController>();
}

void VehicleStandardInput::update() {
    if (!target) return;
    if (Constants::tiltcontrol)
        // Passed on unclamped: the controller limits what it takes.
        steerInput = input().acceleration.x;
    else if (Constants::steerwheelcontrol)
        steerInput = steer->GetClampedValue();
    // In button mode the steering buttons of the panel own steerInput.
    if (input().keyDown(resetVehicleKey)) m_doReset = true;
}

void VehicleStandardInput::fixedUpdate() {
    if (!target) return;
    if (!platform().isMobile()) {
        if (Constants::tiltcontrol) {
            engine::debugLog("tilt controls");
        } else {
            // On a desktop the keys and a stick steer through this axis. It takes over only while
            // it is deflected: the mouse works the on-screen wheel and buttons, and an axis that
            // always won would leave them dead. Phones keep the on-screen value alone.
            const float axis = input().axis(steerAxis);
            if (std::abs(axis) > kAxisDeflected) {
                steerInput = std::clamp(axis, -1.0f, 1.0f);
                axisSteering_ = true;
                axisValue_ = steerInput;
            } else if (axisSteering_) {
                // Let go: the stick's last value must not stay on the wheels. The wheel writes its
                // own value every frame, a button on its press; what neither has overwritten is
                // the stick's, and goes back to straight.
                axisSteering_ = false;
                if (steerInput == axisValue_) steerInput = 0.0f;
            }
        }
    }

    ThrottleAndBrake pedals;
    if (continuousForwardAndReverse) {
        pedals = game::continuousForwardAndReverse(*this, target->speedKmh());
    } else if (input().key(engine::Key::LeftControl) || input().key(engine::Key::RightControl)) {
        pedals = {-reverseInput, 0.0f};
    } else {
        pedals = {forwardInput, reverseInput};
    }
    target->setInputs(steerInput, pedals.throttle, pedals.brake, handbrakeInput);

    if (m_doReset) {
        target->resetVehicle();
        m_doReset = false;
    }
}

}  // namespace game
