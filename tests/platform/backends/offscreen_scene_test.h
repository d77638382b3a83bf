// A test whose scene is drawn by the GL renderer in a small offscreen window: the test builds the
// scene in `build`, and is skipped where no GL context can be made.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "engine/engine.h"

class OffscreenSceneTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::unique_ptr<engine::sdl::SdlBackend> backend;

    virtual void build(engine::SceneObject& root) = 0;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::WindowOptions o;
        o.size = {320, 180};
        o.visible = false;
        o.vsync = false;
        std::string error;
        backend = engine::sdl::SdlBackend::open(engine, o, error);
        if (!backend) GTEST_SKIP() << "no GL context can be created here: " << error;
        engine.setSceneTable({[this](engine::SceneObject& root) { build(root); }});
        engine.loadScene(0);
        engine.addSystem(backend.get());
    }
    void TearDown() override {
        if (backend) engine.removeSystem(backend.get());
    }
};
