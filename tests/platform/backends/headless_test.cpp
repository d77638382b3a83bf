// The headless backend draws nothing but sees the same scene and asks the UI for the same list.
#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_draw_list.h"

using namespace engine;

namespace {
struct CountingUi : ui::UiDrawListSource {
    int builds = 0;
    glm::ivec2 size{0};
    ui::UiDrawList list;
    const ui::UiDrawList& buildDrawList(glm::ivec2 s) override {
        ++builds;
        size = s;
        return list;
    }
};
}  // namespace

TEST(HeadlessBackend, GathersTheSceneAndLaysOutTheUiEveryFrame) {
    Engine engine;
    engine.setSceneTable({[](SceneObject& root) {
        root.createChild("camera").addComponent<render::Camera>();
        render::MeshBuilder b;
        b.box({0, 0, 5}, {1, 1, 1}, glm::vec4(1));
        root.createChild("box").addComponent<render::MeshRenderer>(b.build(), render::Material::lit());
    }});
    engine.loadScene(0);
    headless::HeadlessBackend backend(engine, {640, 480});
    CountingUi ui;
    backend.setUiSource(&ui);
    engine.addSystem(&backend);
    engine.runFrame(headless::HeadlessBackend::kFrameSeconds);
    engine.runFrame(headless::HeadlessBackend::kFrameSeconds);
    EXPECT_EQ(backend.framesRendered(), 2);
    EXPECT_EQ(ui.builds, 2);
    EXPECT_EQ(ui.size, glm::ivec2(640, 480));
    EXPECT_EQ(engine.input().screenSize, glm::ivec2(640, 480));
    ASSERT_TRUE(backend.lastScene().camera);
    EXPECT_NEAR(backend.lastScene().camera->aspect, 640.0f / 480.0f, 1e-6f);
    EXPECT_EQ(backend.lastScene().items.size(), 1u);
    engine.removeSystem(&backend);
}
