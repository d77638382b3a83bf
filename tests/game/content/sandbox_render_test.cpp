// The sandbox drawn offscreen: town, bus and speed readout must all be in the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "scenes/sandbox_scene.h"
#include "presentation/SandboxDashboard.h"
#include "support/frames.h"
#include "support/offscreen_view.h"

using namespace engine;

namespace {

// Holds the shadow key the way a keyboard would, from the start of a frame.
struct ShadowKey : EngineSystem {
    bool held = false;
    void pollInput(Input& in) override { in.setKey(game::SandboxDashboard::kShadowKey, held); }
};

class SandboxRenderTest : public testsupport::OffscreenView {
protected:
    game::content::GameContent content = game::content::loadGameContent(std::string(BUSGAME_SOURCE_DIR) + "/data");
    ShadowKey key;
    static constexpr glm::ivec2 kSize{640, 360};

    void SetUp() override {
        openView(kSize);
        if (!backend) return;
        engine.addSystem(&key);
        engine.adoptSystem(std::make_unique<ui::UiSystem>(engine));
        engine.setSceneTable({[this](SceneObject& root) { game::buildSandboxScene(root, content); }});
        engine.loadScene(0);
    }
    void TearDown() override {
        if (backend) engine.removeSystem(&key);
        OffscreenView::TearDown();
    }
    sdl::Picture run(int frames) {
        testsupport::runFrames(engine, frames);
        return picture("sandbox" + std::to_string(engine.time().frameCount));
    }
};

using testsupport::distinctColours;

}  // namespace

TEST_F(SandboxRenderTest, ShowsTownBusAndSpeedReadout) {
    const sdl::Picture p = run(30);
    ASSERT_EQ(p.size, kSize);
    EXPECT_GT(distinctColours(p), 300u) << "not a blank picture";
    // Sky: blue over red in the middle of the top rows, somewhere between the buildings.
    int skyPixels = 0, groundPixels = 0;
    for (int x = 0; x < p.size.x; x += 4) {
        const glm::u8vec4 top = p.at(x, 30);
        skyPixels += top.b > top.r + 30 && top.b > 150;
        const glm::u8vec4 bottom = p.at(x, p.size.y - 60);
        // Grass (green over red and blue) or road and sidewalk (grey).
        const bool grey = std::abs(bottom.r - bottom.g) < 16 && std::abs(bottom.g - bottom.b) < 16;
        groundPixels += (bottom.g > bottom.r + 20 && bottom.g > bottom.b + 20) || grey;
    }
    EXPECT_GT(skyPixels, 10) << "sky at the top";
    EXPECT_GT(groundPixels, 60) << "ground at the bottom";
    // The bus's paint in the lower middle, below the horizon.
    int paint = 0;
    for (int y = p.size.y / 2; y < p.size.y; y += 2)
        for (int x = p.size.x / 3; x < 2 * p.size.x / 3; x += 2) {
            const glm::u8vec4 c = p.at(x, y);
            paint += c.r > 180 && c.g > 100 && c.g < 190 && c.b < 80;
        }
    EXPECT_GT(paint, 200) << "the bus in front of the camera";
    // The readout "0 km/h" in its colour inside its rectangle: bottom left, 28 + 360 by 20 + 90
    // canvas units, half that in pixels at 640 x 360.
    auto* speed = engine.findByName("Speed")->findChild("Label")->getComponent<ui::Text>();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->text(), "0 km/h");
    int textPixels = 0;
    for (int y = p.size.y - 55; y < p.size.y - 10; ++y)
        for (int x = 14; x < 194; ++x) {
            const glm::u8vec4 c = p.at(x, y);
            textPixels += c.r > 230 && c.g > 190 && c.g < 235 && c.b < 90;
        }
    EXPECT_GT(textPixels, 100) << "the speed readout shows";
}

TEST_F(SandboxRenderTest, TheShadowKeySwitchesTheSunsShadows) {
    run(2);
    render::Light* sun = render::mainLight(engine);
    ASSERT_NE(sun, nullptr);
    ASSERT_TRUE(sun->castsShadows());
    const sdl::Picture with = run(1);
    key.held = true;
    const sdl::Picture without = run(1);
    key.held = false;
    EXPECT_FALSE(sun->castsShadows());
    EXPECT_EQ(backend->stats().shadowDrawCalls, 0);
    EXPECT_NE(with.rgba, without.rgba);
    run(1);
    key.held = true;
    run(1);
    EXPECT_TRUE(sun->castsShadows()) << "a second press brings them back";
}
