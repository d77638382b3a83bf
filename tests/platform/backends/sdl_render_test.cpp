// The GL renderer, offscreen: a lit box on a ground under a sky, its shadow switched on and off,
// and a UI quad drawn on top where the draw list puts it (origin bottom left).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "backends/sdl/sdl_backend.h"
#include "offscreen_scene_test.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/ui/graphic.h"  // the covers' inset
#include "engine/ui/ui_draw_list.h"

using namespace engine;
using namespace engine::render;

namespace {

// A UI of one plain quad, which may say that it covers what lies under it.
struct OneQuad : ui::UiDrawListSource {
    glm::vec2 min{0}, max{0};
    glm::vec4 colour{0, 0, 1, 1};
    bool covers = false;
    ui::UiDrawList list;
    const ui::UiDrawList& buildDrawList(glm::ivec2 size) override {
        list = {};
        list.screenSize = size;
        for (glm::vec2 p : {min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)})
            list.vertices.push_back({p, glm::vec2(0), colour});
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back({ui::kNoTexture, 0, 6});
        const glm::vec2 lo = min + ui::UiMeshBuilder::kCoverInset, hi = max - ui::UiMeshBuilder::kCoverInset;
        if (covers) list.covers = {lo, glm::vec2(hi.x, lo.y), hi, lo, hi, glm::vec2(lo.x, hi.y)};
        return list;
    }
};

// Builds a scene with known colours and places, so that single pixels can be checked against it.
class SdlRenderTest : public OffscreenSceneTest {
protected:
    Light* light = nullptr;

    void build(SceneObject& root) override {
        MeshBuilder g;
        g.flat({0, 0, 0}, 60, 60, glm::vec4(0.2f, 0.7f, 0.2f, 1));
        root.createChild("ground").addComponent<MeshRenderer>(g.build(), Material::lit());
        MeshBuilder b;
        // Two high and centred at height 1, so the box stands exactly on the ground.
        b.box({0, 1, 0}, {2, 2, 2}, glm::vec4(0.9f, 0.1f, 0.1f, 1));
        root.createChild("box").addComponent<MeshRenderer>(b.build(), Material::lit());
        SceneObject& cam = root.createChild("camera");
        cam.setLocalPosition({0, 4, -9});
        cam.setLocalEulerDegrees({18, 0, 0});
        cam.addComponent<Camera>();
        SceneObject& sun = root.createChild("sun");
        sun.setLocalEulerDegrees({45, 90, 0});  // shining down and to +x: the shadow falls right of the box
        light = &sun.addComponent<Light>();
        // At full strength, so that the shadowed ground is clearly darker than the lit ground.
        light->shadowStrength = 1.0f;
    }
    // Each call moves the engine on by one frame and returns what was drawn in it.
    sdl::Picture frame() {
        engine.runFrame(1.0 / 60.0);
        sdl::Picture p = backend->readPicture();
        // Pictures are saved only if this variable names a folder. The frame number in the file
        // name keeps two frames of one test apart.
        if (const char* dir = std::getenv("BUSGAME_TEST_PICTURES"))
            sdl::writePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::to_string(engine.time().frameCount) + ".png", p);
        return p;
    }
    glm::ivec2 toPixel(const glm::vec3& world) {
        const glm::vec3 s = mainCamera(engine)->worldToScreen(world, {320, 180});
        // The camera counts y from the bottom and the picture counts rows from the top, so y = 0
        // is row 179 of the 180.
        return {static_cast<int>(s.x), 179 - static_cast<int>(s.y)};
    }
};

// A plain sum of the channels, from 0 to 765.
int brightness(glm::u8vec4 c) { return c.r + c.g + c.b; }

}  // namespace

TEST_F(SdlRenderTest, DrawsSkyGroundAndTheBoxWhereTheCameraSeesThem) {
    const sdl::Picture p = frame();
    ASSERT_EQ(p.size, glm::ivec2(320, 180));
    // Close to the top and bottom edges, and for the ground far to the left, clear of the box in
    // the middle.
    const glm::u8vec4 sky = p.at(160, 2), ground = p.at(20, 170);
    EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
    EXPECT_GT(ground.g, ground.r) << "green ground at the bottom";
    EXPECT_GT(ground.g, ground.b);
    // The front face is at z = -1, so this point lies just before it.
    const glm::ivec2 boxAt = toPixel({0, 1, -1.01f});
    const glm::u8vec4 box = p.at(boxAt.x, boxAt.y);
    EXPECT_GT(box.r, 2 * box.g) << "the red box faces the camera at " << boxAt.x << "," << boxAt.y;
    EXPECT_EQ(p.at(0, 0).a, 255);
}

TEST_F(SdlRenderTest, TheShadowSwitchesOffAtRunTime) {
    // The light falls at 45 degrees, so the box, 2 high with its side at x = 1, throws its shadow
    // as far as x = 3.
    const glm::ivec2 behind = toPixel({2.0f, 0, 0});  // on the ground, in the box's shadow
    const glm::ivec2 aside = toPixel({-2.5f, 0, 0});  // sunlit ground on the other side
    sdl::Picture p = frame();
    const int shaded = brightness(p.at(behind.x, behind.y)), lit = brightness(p.at(aside.x, aside.y));
    EXPECT_LT(shaded, lit * 3 / 4) << "the box casts a shadow";
    light->shadows = LightShadows::None;
    // The change is made on the live light, and the very next frame must follow it.
    p = frame();
    EXPECT_NEAR(brightness(p.at(behind.x, behind.y)), brightness(p.at(aside.x, aside.y)), 12) << "no shadow";
    // Makes sure the scene was still drawn, so that no shadow calls does not simply mean an empty
    // frame.
    EXPECT_GT(backend->stats().drawCalls, 0);
    EXPECT_EQ(backend->stats().shadowDrawCalls, 0);
}

TEST_F(SdlRenderTest, UiIsDrawnOnTopWithItsOriginAtTheBottomLeft) {
    OneQuad ui;
    ui.min = {10, 10};
    ui.max = {60, 40};
    backend->setUiSource(&ui);
    const sdl::Picture p = frame();
    // 10..40 from the bottom is rows 139..169 from the top.
    const glm::u8vec4 inside = p.at(30, 160), outside = p.at(30, 120);
    // Exact blue, so neither light nor scene colour may alter the UI. Row 160 is inside the quad
    // and row 120 is above it.
    EXPECT_EQ(inside, glm::u8vec4(0, 0, 255, 255));
    EXPECT_NE(outside, glm::u8vec4(0, 0, 255, 255));
    // The quad is a local and the backend outlives it, so the pointer is withdrawn before the test
    // returns.
    backend->setUiSource(nullptr);
}

TEST_F(SdlRenderTest, PicturesRepeatExactly) {
    const sdl::Picture a = frame();
    const sdl::Picture b = frame();
    // Nothing in the scene moves, so two frames in a row must agree in every byte.
    EXPECT_EQ(a.rgba, b.rgba);
}

TEST_F(SdlRenderTest, AScaledPictureIsTheSameSceneStretchedWithTheUiStillSharp) {
    OneQuad ui;
    ui.min = {11, 11};  // odd edges: a stretched quad would blur them at half scale
    ui.max = {61, 41};
    ui.colour = {0, 0, 1, 0.5f};
    backend->setUiSource(&ui);
    const sdl::Picture whole = frame();
    backend->requestRenderScale({false, 0.5f});
    EXPECT_EQ(backend->renderScale(), 0.5f);
    const sdl::Picture half = frame();
    ASSERT_EQ(half.size, whole.size);
    // The same scene: every pixel near its full-scale self, away from edges, which blur.
    int far = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            if (std::abs(brightness(whole.at(x, y)) - brightness(half.at(x, y))) > 60) ++far;
    EXPECT_LT(far, 320 * 180 / 20) << "pixels far from the full-scale picture";
    EXPECT_NE(whole.rgba, half.rgba) << "drawn at half the pixels";
    // The UI's edges fall on the same pixels: rows 139..168 and columns 11..60 from the top left.
    for (const glm::ivec2 edge : {glm::ivec2(11, 150), glm::ivec2(60, 150), glm::ivec2(30, 139), glm::ivec2(30, 168)}) {
        const glm::u8vec4 in = half.at(edge.x, edge.y);
        EXPECT_GT(in.b, in.r + 40) << "the quad's own pixel at " << edge.x << "," << edge.y;
    }
    for (const glm::ivec2 out : {glm::ivec2(10, 150), glm::ivec2(61, 150), glm::ivec2(30, 138), glm::ivec2(30, 169)})
        EXPECT_NEAR(half.at(out.x, out.y).b, whole.at(out.x, out.y).b, 12) << "no blur round the quad at " << out.x << "," << out.y;
    backend->setUiSource(nullptr);
}

// What an opaque UI quad covers is left out of the picture and its stretch, and the picture a
// player sees is the same to the pixel, its edges too where a stretch filters across them.
TEST_F(SdlRenderTest, WhatAnOpaqueUiQuadCoversIsLeftOutAndThePictureIsTheSame) {
    OneQuad ui;
    ui.min = {101, 41};  // odd edges over the box and the ground, so half scale filters across them
    ui.max = {221, 121};
    backend->setUiSource(&ui);
    for (const float scale : {1.0f, 0.5f}) {
        backend->requestRenderScale({false, scale});
        ui.covers = false;
        const sdl::Picture plain = frame();
        ui.covers = true;
        const sdl::Picture covered = frame();
        EXPECT_EQ(plain.rgba, covered.rgba) << "at scale " << scale;
        // Seen through, the cover shows that the scene under it was not drawn (nor stretched).
        ui.colour.a = 0.0f;
        const sdl::Picture under = frame();
        ui.covers = false;
        const sdl::Picture bare = frame();
        EXPECT_NE(under.at(160, 80), bare.at(160, 80)) << "at scale " << scale;
        EXPECT_EQ(under.at(160, 10), bare.at(160, 10)) << "at scale " << scale;
        ui.colour.a = 1.0f;
    }
    backend->setUiSource(nullptr);
}
