// An engine for one test: a table of one scene, built by the test's own builder, and frames of a
// fixed length, so that every test drives time the same way and reads like the behaviour it checks.
#pragma once

#include <functional>
#include <utility>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "support/frames.h"

namespace testsupport {

struct OneSceneEngine {
    engine::Engine engine;

    // Makes `build` scene 0 and loads it at once. Call it from the fixture's constructor body, after
    // the members the builder writes to have their first values.
    void loadScene(std::function<void(engine::SceneObject&)> build = [](engine::SceneObject&) {}) {
        engine.setSceneTable({std::move(build)});
        engine.loadScene(0);
    }
    void frames(int n, double dt = kFrame) { runFrames(engine, n, dt); }
    // As many frames of `dt` as make `s` seconds of real time.
    void seconds(double s, double dt = kFrame) { runSeconds(engine, s, dt); }
};

}  // namespace testsupport
