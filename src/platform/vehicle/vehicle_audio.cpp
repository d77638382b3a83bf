// Turns the controller's rpm, throttle, tyre slip, speed and contact impulses into sound levels.
#include "vehicle/vehicle_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/game_time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "vehicle/vehicle_controller.h"

namespace engine::vehicle {
namespace {
float approach(float from, float to, float rate, float dt) { return from + (to - from) * std::min(1.0f, rate * dt); }
}  // namespace

void VehicleAudio::start() { controller_ = object().getComponent<VehicleController>(); }

void VehicleAudio::update() {
    if (!controller_) return;
    const float dt = time().unscaledDeltaTime;
    const VehicleDescription& d = controller_->description();
    const float load = std::clamp((controller_->engineRpm() - d.idleRpm) / (d.maxRpm - d.idleRpm), 0.0f, 1.0f);
    levels_.enginePitch = tuning_.idlePitch + (tuning_.maxPitch - tuning_.idlePitch) * load;
    const float engineTarget = tuning_.idleVolume + tuning_.loadVolume * std::fabs(controller_->throttle());
    levels_.engineVolume = approach(levels_.engineVolume, std::min(engineTarget, 1.0f), 8.0f, dt);

    const float kmh = std::fabs(controller_->speedKmh());
    const float slip = std::clamp((controller_->tyreSlip() - tuning_.skidThreshold) / (1.0f - tuning_.skidThreshold), 0.0f, 1.0f);
    levels_.skidVolume = approach(levels_.skidVolume, slip * std::clamp(kmh / 10.0f, 0.0f, 1.0f), 12.0f, dt);
    levels_.windVolume = std::clamp((kmh - tuning_.windFromKmh) / (tuning_.windFullKmh - tuning_.windFromKmh), 0.0f, 1.0f);

    if (RigidBody* body = controller_->body(); body && body->mass() > 0.0f) {
        const std::int64_t step = time().fixedStepCount;
        const float perKg = body->lastImpact() / body->mass();
        if (step != lastImpactStep_ && perKg > tuning_.impactFloor) {
            lastImpactStep_ = step;
            ++impacts_;
            levels_.impactVolume = std::clamp(perKg / (tuning_.impactFloor * 10.0f), 0.1f, 1.0f);
        }
    }
}

void VehicleAudio::onDisable() {
    levels_.engineVolume = levels_.skidVolume = levels_.windVolume = 0.0f;
}

}  // namespace engine::vehicle
