// Test scaffolding for pictures: an engine drawing into a hidden offscreen window, a camera pointed
// from one place at another, the frame read back (and kept under BUSGAME_TEST_PICTURES if set).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "backends/sdl/sdl_backend.h"
#include "engine/engine.h"
#include "engine/render/camera.h"

namespace testsupport {

// A hidden offscreen window on `engine`, added as its system; null, with `error` said, where this
// machine cannot make a GL context.
inline std::unique_ptr<engine::sdl::SdlBackend> openOffscreenWindow(engine::Engine& engine, glm::ivec2 size,
                                                                    std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::sdl::WindowOptions o;
    o.size = size;
    o.visible = false;
    o.vsync = false;
    auto backend = engine::sdl::SdlBackend::open(engine, o, error);
    if (backend) engine.addSystem(backend.get());
    return backend;
}

// Keeps `p` as `name`.png when BUSGAME_TEST_PICTURES names a folder.
inline void keepPicture(const std::string& name, const engine::sdl::Picture& p) {
    if (const char* dir = std::getenv("BUSGAME_TEST_PICTURES")) engine::sdl::writePng(std::string(dir) + "/" + name + ".png", p);
}

class OffscreenView : public ::testing::Test {
protected:
    engine::Engine engine;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    engine::SceneObject* camera = nullptr;

    // Opens the hidden window; a machine without GL skips the test rather than failing it.
    void openView(glm::ivec2 size) {
        std::string error;
        backend = openOffscreenWindow(engine, size, error);
        if (!backend) GTEST_SKIP() << "no GL context can be created here: " << error;
    }
    void TearDown() override {
        if (backend) engine.removeSystem(backend.get());
    }
    // Builds a one-scene table from `scene` plus a camera, and runs its first frame.
    void build(std::function<void(engine::SceneObject&)> scene, float fieldOfView) {
        engine.setSceneTable({[this, scene, fieldOfView](engine::SceneObject& root) {
            scene(root);
            camera = &root.createChild("Camera");
            camera->addComponent<engine::render::Camera>().fieldOfView = fieldOfView;
        }});
        engine.loadScene(0);
        engine.runFrame(1.0 / 60);
    }
    // The frame drawn now, kept as `name`.png when BUSGAME_TEST_PICTURES names a folder.
    engine::sdl::Picture picture(const std::string& name) {
        engine::sdl::Picture p = backend->readPicture();
        keepPicture(name, p);
        return p;
    }
    // One frame seen from `from` looking at `at`.
    engine::sdl::Picture look(const glm::vec3& from, const glm::vec3& at, const std::string& name) {
        camera->setPosition(from);
        const glm::vec3 d = at - from;
        const float yaw = std::atan2(d.x, d.z);
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
        camera->setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
        engine.runFrame(1.0 / 60);
        return picture(name);
    }
};

// How many colours a picture holds, counted coarsely (5 bits a channel, every other pixel): a
// blank or flat picture has a handful, a drawn scene hundreds.
inline size_t distinctColours(const engine::sdl::Picture& p) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < p.size.y; y += 2)
        for (int x = 0; x < p.size.x; x += 2) {
            const glm::u8vec4 c = p.at(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    return colours.size();
}

}  // namespace testsupport
