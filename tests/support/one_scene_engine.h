// An engine for one test: a table of one scene, built by the test's own builder, and frames of a
// fixed length, so that every test drives time the same way and reads like the behaviour it checks.
#pragma once

#include <functional>
#include <utility>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace testsupport {

constexpr double kFrame = 1.0 / 60.0;

struct OneSceneEngine {
    engine::Engine engine;

    // Makes `build` scene 0 and loads it at once. Call it from the fixture's constructor body, after
    // the members the builder writes to have their first values.
    void loadScene(std::function<void(engine::SceneObject&)> build = [](engine::SceneObject&) {}) {
        engine.setSceneTable({std::move(build)});
        engine.loadScene(0);
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // As many frames of `dt` as make `s` seconds of real time.
    void seconds(double s, double dt = kFrame) { frames(static_cast<int>(s / dt + 0.5), dt); }
};

}  // namespace testsupport
