// Stepping an engine in tests: frames of a fixed length, so that every test drives time the same
// way. Fixtures that own their engine call these rather than looping over runFrame themselves.
#pragma once

#include "engine/engine.h"

namespace testsupport {

constexpr double kFrame = 1.0 / 60.0;

inline void runFrames(engine::Engine& engine, int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.runFrame(dt);
}
// As many frames of `dt` as make `s` seconds.
inline void runSeconds(engine::Engine& engine, double s, double dt = kFrame) {
    runFrames(engine, static_cast<int>(s / dt + 0.5), dt);
}

}  // namespace testsupport
