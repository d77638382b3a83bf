// Keys and triggers to pedals, the pedals to the controller by the game's continuous forward and
// reverse rule, and a line on speed and gear every two seconds for whoever tunes the handling.
#include "controls/SandboxDriver.h"

#include <cstdio>

#include "engine/game_time.h"
#include "engine/log.h"
#include "vehicle/vehicle_controller.h"

namespace game {

void SandboxDriver::update() {
    if (input().keyDown(kResetKey)) resetPending_ = true;
    const double now = time().time;
    if (now >= nextReport_) {
        nextReport_ = now + 2.0;
        char line[96];
        std::snprintf(line, sizeof line, "sandbox: %.1f km/h, gear %d, %.0f rpm", car_.speedKmh(), car_.gear(),
                      car_.engineRpm());
        engine::debugLog(line);
    }
}

void SandboxDriver::fixedUpdate() {
    const engine::Input& in = input();
    // Keys and a controller's triggers both arrive as the pedal axes; a light touch is no press.
    controls.forwardInput = in.axis(engine::axes::throttle) > 0.2f ? 1.0f : 0.0f;
    controls.reverseInput = in.axis(engine::axes::brake) > 0.2f ? 1.0f : 0.0f;
    controls.steerInput = in.axis(engine::axes::horizontal);
    controls.handbrakeInput = in.key(kHandbrakeKey) ? 1.0f : 0.0f;
    const ThrottleAndBrake pedals = continuousForwardAndReverse(controls, car_.speedKmh());
    car_.setInputs(controls.steerInput, pedals.throttle, pedals.brake, controls.handbrakeInput);
    if (resetPending_) {
        resetPending_ = false;
        if (placeForReset) placeForReset(object());
        car_.resetVehicle();
    }
}

}  // namespace game
