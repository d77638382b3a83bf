// A window's picture drawn in two slices by two contexts (with software GL) against the same
// picture drawn whole: a box and its shadow across the seam, and a UI quad over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "backends/sdl/sdl_backend.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_draw_list.h"

using namespace engine;
using namespace engine::render;

namespace {

struct Quad : ui::UiDrawListSource {
    ui::UiDrawList list;
    const ui::UiDrawList& buildDrawList(glm::ivec2 size) override {
        list = {};
        list.screenSize = size;
        for (glm::vec2 p : {glm::vec2(100, 20), glm::vec2(200, 20), glm::vec2(200, 50), glm::vec2(100, 50)})
            list.vertices.push_back({p, glm::vec2(0), glm::vec4(0.2f, 0.3f, 0.9f, 0.6f)});
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back({ui::kNoTexture, 0, 6});
        return list;
    }
};

void buildScene(SceneObject& root) {
    MeshBuilder g;
    g.flat({0, 0, 0}, 60, 60, glm::vec4(0.2f, 0.7f, 0.2f, 1));
    root.createChild("ground").addComponent<MeshRenderer>(g.build(), Material::lit());
    // Off centre, so that the seam (at four tenths of the width) runs through the box.
    MeshBuilder b;
    b.box({-0.8f, 1, 0}, {2.5f, 2, 2}, glm::vec4(0.9f, 0.1f, 0.1f, 1));
    root.createChild("box").addComponent<MeshRenderer>(b.build(), Material::lit());
    SceneObject& cam = root.createChild("camera");
    cam.setLocalPosition({0, 4, -9});
    cam.setLocalEulerDegrees({18, 0, 0});
    cam.addComponent<Camera>();
    SceneObject& sun = root.createChild("sun");
    sun.setLocalEulerDegrees({45, 90, 0});
    sun.addComponent<Light>().shadowStrength = 1.0f;
}

sdl::Picture draw(bool slices, bool& sliced) {
    Engine engine;
    engine.setSceneTable({[](SceneObject& root) { buildScene(root); }});
    engine.loadScene(0);
    sdl::WindowOptions o;
    o.size = {320, 180};
    o.visible = true;  // slices are for a window a player looks at
    o.vsync = false;
    o.sliceDrawing = slices;
    std::string error;
    auto backend = sdl::SdlBackend::open(engine, o, error);
    if (!backend) return {};
    Quad ui;
    backend->setUiSource(&ui);
    engine.addSystem(backend.get());
    // The second context gets ready beside the first pictures.
    for (int i = 0; i < 600 && slices && !backend->drawsInSlices(); ++i) engine.runFrame(1.0 / 60.0);
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60.0);
    sliced = backend->drawsInSlices();
    sdl::Picture p = backend->readPicture();
    engine.removeSystem(backend.get());
    return p;
}

}  // namespace

TEST(SdlSlicesTest, TwoSlicesMakeThePictureOneContextMakes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bool sliced = false, whole = false;
    const sdl::Picture a = draw(true, sliced);
    const sdl::Picture b = draw(false, whole);
    if (a.rgba.empty() || b.rgba.empty()) GTEST_SKIP() << "no GL window can be opened here";
    if (!sliced) GTEST_SKIP() << "the GL here is not a software renderer: pictures are drawn whole";
    ASSERT_FALSE(whole);
    ASSERT_EQ(a.size, b.size);
    // Where a triangle is cut at the seam its pieces are interpolated from new corners: a level
    // of rounding at most, and nowhere a gap or a missing shadow.
    int worst = 0, differ = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        const int d = std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
        worst = std::max(worst, d);
        differ += d != 0;
    }
    EXPECT_LE(worst, 2);
    EXPECT_LT(differ, 200);
}
