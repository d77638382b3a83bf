// Turns the controller's rpm, throttle, tyre slip, speed and contact impulses into sound levels.
#include "vehicle/vehicle_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/game_time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "vehicle/vehicle_controller.h"

namespace engine::vehicle {
namespace {
// Moves a share rate * dt of the remaining gap. The cap at 1 makes a long frame land on the target
// instead of overshooting: at rate 8 that happens from 0.125 s upwards.
float approach(float from, float to, float rate, float dt) { return from + (to - from) * std::min(1.0f, rate * dt); }
}  // namespace

void VehicleAudio::start() {
    controller_ = object().getComponent<VehicleController>();
    // Without clips no child object is made, but update() still works out the levels.
    if (!clips_.engine && !clips_.skid && !clips_.wind && !clips_.impact) return;
    SceneObject& holder = object().createChild("VehicleSounds");
    auto loopOf = [&](const audio::ClipPtr& clip) -> audio::AudioSource* {
        if (!clip) return nullptr;
        auto& src = holder.addComponent<audio::AudioSource>();
        src.setClip(clip);
        src.setLoop(true);
        // Starts silent; update() raises the volume from the smoothed levels.
        src.setVolume(0.0f);
        src.playOnAwake = true;
        src.play();
        return &src;
    };
    engineSource_ = loopOf(clips_.engine);
    skidSource_ = loopOf(clips_.skid);
    windSource_ = loopOf(clips_.wind);
    if (clips_.impact) impactSource_ = &holder.addComponent<audio::AudioSource>();
}

void VehicleAudio::switchSources(bool on) {
    for (audio::AudioSource* s : {engineSource_, skidSource_, windSource_, impactSource_})
        if (s) s->setEnabled(on);
}

void VehicleAudio::onEnable() { switchSources(true); }

void VehicleAudio::update() {
    if (!controller_) return;
    // Unscaled time, so the fades keep their real-time pace when the game's time scale changes.
    const float dt = time().unscaledDeltaTime;
    const VehicleDescription& d = controller_->description();
    // 0 at idle and 1 at maximum rpm. Halfway, the default tuning gives a pitch of 0.6 + 1.2 * 0.5
    // = 1.2.
    const float load = std::clamp((controller_->engineRpm() - d.idleRpm) / (d.maxRpm - d.idleRpm), 0.0f, 1.0f);
    levels_.enginePitch = tuning_.idlePitch + (tuning_.maxPitch - tuning_.idlePitch) * load;
    // Throttle is negative in reverse, so its size alone counts.
    const float engineTarget = tuning_.idleVolume + tuning_.loadVolume * std::fabs(controller_->throttle());
    levels_.engineVolume = approach(levels_.engineVolume, std::min(engineTarget, 1.0f), 8.0f, dt);

    const float kmh = std::fabs(controller_->speedKmh());
    // Rescales the slip above the threshold to 0..1: with the default 0.15, a slip of 0.575 gives
    // 0.5.
    const float slip = std::clamp((controller_->tyreSlip() - tuning_.skidThreshold) / (1.0f - tuning_.skidThreshold), 0.0f, 1.0f);
    // The speed factor fades the squeal out below 10 km/h, so slip at a standstill makes no sound.
    levels_.skidVolume = approach(levels_.skidVolume, slip * std::clamp(kmh / 10.0f, 0.0f, 1.0f), 12.0f, dt);
    levels_.windVolume = std::clamp((kmh - tuning_.windFromKmh) / (tuning_.windFullKmh - tuning_.windFromKmh), 0.0f, 1.0f);

    if (RigidBody* body = controller_->body(); body && body->mass() > 0.0f) {
        const std::int64_t step = time().fixedStepCount;
        const float perKg = body->lastImpact() / body->mass();
        // Several frames can pass within one physics step; remembering the step keeps one impact
        // from being counted and played again.
        if (step != lastImpactStep_ && perKg > tuning_.impactFloor) {
            lastImpactStep_ = step;
            ++impacts_;
            // Full volume comes at ten times the floor. With the default 0.15, an impulse of 0.3
            // per kilogram gives 0.2, and the lower clamp keeps the faintest counted impact at
            // 0.1.
            levels_.impactVolume = std::clamp(perKg / (tuning_.impactFloor * 10.0f), 0.1f, 1.0f);
            if (impactSource_) impactSource_->playOneShot(clips_.impact, levels_.impactVolume);
        }
    }
    if (engineSource_) {
        engineSource_->setPitch(levels_.enginePitch);
        engineSource_->setVolume(levels_.engineVolume);
    }
    if (skidSource_) skidSource_->setVolume(levels_.skidVolume);
    if (windSource_) windSource_->setVolume(levels_.windVolume);
}

void VehicleAudio::onDisable() {
    // Clearing the smoothed levels makes the engine and skid fade in from silence when the
    // component is switched on again.
    levels_.engineVolume = levels_.skidVolume = levels_.windVolume = 0.0f;
    switchSources(false);
}

}  // namespace engine::vehicle
