// The HUD drawn over a street at the desktop and the phone size: the countdown, the cash and the
// speedometer's needle must show where they stand. BUSGAME_TEST_PICTURES=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "content/town_meshes.h"
#include "content/vehicle_meshes.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/image.h"
#include "presentation/FPSDisplay.h"
#include "presentation/hud.h"
#include "support/offscreen_view.h"

namespace {

using engine::SceneObject;

// Draws the HUD over a small street in an offscreen window, reads the picture back and counts
// pixels of a given colour in the boxes where each readout belongs. The scene builder writes fixed
// values into the HUD parts, so no game logic has to run. The fixture opens the window, adds the
// UI system and loads the scene through the scene table, once for each picture size; without a GL
// context the test is skipped.
game::HudParts* built = nullptr;

void buildStreetWithHud(SceneObject& root) {
    root.createChild("Environment").addComponent<engine::render::RenderSettings>();
    SceneObject& sun = root.createChild("Sun");
    sun.setLocalEulerDegrees({50, -35, 0});
    sun.addComponent<engine::render::Light>();
    SceneObject& town = root.createChild("Town");
    game::content::buildGround(town, 300, 300);
    for (int i = 0; i < 6; ++i) game::content::buildRoadStraight(town, 16).setLocalPosition({0, 0, 16.0f * i - 8.0f});
    SceneObject& bus = root.createChild("Bus");
    game::content::buildBus(bus);
    SceneObject& cam = root.createChild("Camera");
    cam.setLocalPosition({0, 4.5f, -10.0f});
    cam.setLocalEulerDegrees({14, 0, 0});
    cam.addComponent<engine::render::Camera>();
    // Static because built keeps its address after this function returns. A second load refills
    // the same object, so the pointer then shows the newest scene's parts.
    static game::HudParts parts;
    parts = game::buildHud(root);
    parts.cashtext->setText("12500");
    parts.time->getComponent<engine::ui::Text>()->setText("07 : 42");
    parts.sppedText->setText("47");
    // No speedometer is attached here, so the needle is turned by hand to match the 47 in the
    // text.
    parts.needleSprite->object().setLocalEulerDegrees({0, 0, -47});
    parts.fps->shown = true;
    built = &parts;
}

class HudRenderTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    // Declared first and so destroyed last, after the UI system that was constructed with it.
    engine::Engine engine;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    std::unique_ptr<engine::ui::UiSystem> uiSystem;

    void SetUp() override {
        std::string error;
        backend = testsupport::openOffscreenWindow(engine, GetParam(), error);
        if (!backend) GTEST_SKIP() << "no GL context can be created here: " << error;
        uiSystem = std::make_unique<engine::ui::UiSystem>(engine);
        engine.addSystem(uiSystem.get());
        engine.setSceneTable({buildStreetWithHud});
        engine.loadScene(0);
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped, and then both pointers are null. The systems are
        // taken out before the members die, so the engine is not left holding pointers to them.
        if (uiSystem) engine.removeSystem(uiSystem.get());
        if (backend) engine.removeSystem(backend.get());
    }
};

TEST_P(HudRenderTest, CountdownCashAndNeedleShowWhereTheyStand) {
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    const engine::sdl::Picture p = backend->readPicture();
    const glm::ivec2 size = GetParam();
    testsupport::keepPicture("hud_" + std::to_string(size.x), p);
    // The boxes are laid out for a height of 720. At 960 x 540 the scale is 0.75, so the cash box
    // from 90 to 314 covers pixels 67 to 234.
    const float scale = static_cast<float>(size.y) / 720.0f;
    // Count pixels of a kind inside a box given in reference units from the top left.
    auto count = [&](glm::vec2 from, glm::vec2 to, auto&& kind) {
        int n = 0;
        for (int y = static_cast<int>(from.y * scale); y < static_cast<int>(to.y * scale); ++y)
            for (int x = static_cast<int>(from.x * scale); x < static_cast<int>(to.x * scale); ++x) n += kind(p.at(x, y));
        return n;
    };
    const auto white = [](glm::u8vec4 c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    // The kinds cannot be confused: gold needs blue below 90 where white needs it above 230, and
    // green above 170 where red needs it below 90.
    const auto gold = [](glm::u8vec4 c) { return c.r > 220 && c.g > 170 && c.g < 230 && c.b < 90; };
    const auto red = [](glm::u8vec4 c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    // The two 1280s cancel, leaving half the width divided by the scale: 640 at both sizes, 480 /
    // 0.75 for the smaller one.
    const float mid = 1280.0f * 0.5f * size.x / 1280.0f / scale;  // the centre in reference units
    // The minimum counts are raw pixels and the same at both sizes, though the smaller picture has
    // only 0.75 x 0.75, about 56 %, of the pixels.
    EXPECT_GT(count({mid - 115, 20}, {mid + 115, 90}, white), 150) << "the countdown";
    EXPECT_GT(count({90, 20}, {314, 90}, gold), 150) << "the cash";
    const float right = mid * 2.0f;  // the right edge in reference units
    EXPECT_GT(count({right - 342, 16}, {right - 132, 226}, red), 40) << "the needle";
    EXPECT_GT(count({right - 297, 150}, {right - 177, 200}, gold), 60) << "the speed";
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, HudRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(960, 540)),
                         [](const auto& p) { return std::to_string(p.param.x) + "x" + std::to_string(p.param.y); });

}  // namespace
