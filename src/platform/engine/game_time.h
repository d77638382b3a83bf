// Frame time: scaled and real clocks, the fixed physics step and the global time scale.
// The frame loop writes it; components read it through Component::time().
#pragma once

#include <cstdint>

namespace engine {

struct GameTime {
    static constexpr float kFixedStep = 0.02f;       // one physics step
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    float timeScale = 1.0f;            // 0 pauses fixed steps and scaled waits, not per-frame work
    float maximumDeltaTime = 0.25f;    // a long frame (a hitch, a breakpoint) counts as this much

    // Of the current frame. Inside a fixed step deltaTime reads the fixed step.
    float deltaTime = 0.0f;            // scaled
    float unscaledDeltaTime = 0.0f;    // real, capped like deltaTime
    float fixedDeltaTime = kFixedStep;

    double time = 0.0;                 // scaled seconds since start
    double unscaledTime = 0.0;         // real seconds since start
    double fixedTime = 0.0;            // scaled time of the last fixed step
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
