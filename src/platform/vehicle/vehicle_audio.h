// VehicleAudio: the vehicle's own sounds (engine note following rpm, tyre skid, impacts, wind),
// worked out every frame from its VehicleController. Switching the component off silences it.
// The numbers are kept whether or not anything plays them, so headless runs and tests read them;
// given clips, it plays them through audio sources on a child named "VehicleSounds".
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace engine::audio {
class AudioSource;
}

namespace engine::vehicle {

class VehicleController;

class VehicleAudio : public Component {
public:
    struct Levels {
        float enginePitch = 1.0f;   // playback rate of the engine loop
        float engineVolume = 0.0f;  // 0..1
        float skidVolume = 0.0f;
        float windVolume = 0.0f;
        float impactVolume = 0.0f;  // of the last impact
    };
    // How the sounds follow the vehicle.
    struct Tuning {
        float idlePitch = 0.6f, maxPitch = 1.8f;
        float idleVolume = 0.35f, loadVolume = 0.65f;  // the engine grows louder with throttle
        float skidThreshold = 0.15f;                    // tyre slip where the squeal starts
        float windFromKmh = 25.0f, windFullKmh = 100.0f;
        float impactFloor = 0.15f;                      // impulse per kilogram below which nothing sounds
    };

    // Loops for the engine, the skid and the wind, and the one-shot of an impact; any may be null.
    struct Clips {
        audio::ClipPtr engine, skid, wind, impact;
    };

    VehicleAudio() = default;
    explicit VehicleAudio(Clips clips) : clips_(std::move(clips)) {}
    VehicleAudio(Clips clips, Tuning tuning) : tuning_(tuning), clips_(std::move(clips)) {}

    const Levels& levels() const { return levels_; }
    // True while the component is on and so its sounds play.
    bool playing() const { return isActiveAndEnabled(); }
    std::int64_t impactCount() const { return impacts_; }
    // The sources that play the loops (null without a clip).
    audio::AudioSource* engineSource() const { return engineSource_; }

protected:
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    VehicleController* controller_ = nullptr;
    Tuning tuning_;
    Levels levels_;
    std::int64_t impacts_ = 0;
    std::int64_t lastImpactStep_ = -1;
    Clips clips_;
    audio::AudioSource* engineSource_ = nullptr;
    audio::AudioSource* skidSource_ = nullptr;
    audio::AudioSource* windSource_ = nullptr;
    audio::AudioSource* impactSource_ = nullptr;
    void switchSources(bool on);
};

}  // namespace engine::vehicle
