// VehicleAudio: the vehicle's own sounds (engine note following rpm, tyre skid, impacts, wind),
// worked out every frame from its VehicleController. Switching the component off silences it.
// The numbers are kept whether or not anything plays them, so headless runs and tests read them.
#pragma once

#include <cstdint>

#include "engine/component.h"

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

    VehicleAudio() = default;
    explicit VehicleAudio(Tuning tuning) : tuning_(tuning) {}

    const Levels& levels() const { return levels_; }
    // True while the component is on and so its sounds play.
    bool playing() const { return isActiveAndEnabled(); }
    std::int64_t impactCount() const { return impacts_; }

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    VehicleController* controller_ = nullptr;
    Tuning tuning_;
    Levels levels_;
    std::int64_t impacts_ = 0;
    std::int64_t lastImpactStep_ = -1;
};

}  // namespace engine::vehicle
