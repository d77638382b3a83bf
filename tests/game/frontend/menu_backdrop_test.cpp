// The street corner behind the first three menus: drawn only once the splash has gone, the
// camera's swing carried on from one menu to the next without a jump, and the shadows following
// the graphics setting as it is changed.
#include <gtest/gtest.h>

#include <cmath>

#include "core/settings_keys.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "front_end_fixture.h"
#include "frontend/MenuCameraDrift.h"

namespace {
using namespace frontendtest;
using engine::render::LightShadows;

TEST(MenuCameraDrift, SwingsRoundItsFocusAtItsDistanceAndHeight) {
    game::MenuCameraDrift d;
    d.focus = {2, 1, 3};
    d.distance = 20.0f;
    d.height = 5.0f;
    d.headingDegrees = -30.0f;
    d.swingDegrees = 15.0f;
    d.periodSeconds = 40.0f;
    const struct {
        double at;
        float heading;
    } cases[] = {{0.0, -30.0f}, {10.0, -15.0f}, {20.0, -30.0f}, {30.0, -45.0f}, {40.0, -30.0f}};
    for (const auto& c : cases) {
        const glm::vec3 p = d.positionAt(c.at) - d.focus;
        EXPECT_NEAR(p.y, 5.0f, 1e-4f) << c.at;
        EXPECT_NEAR(std::hypot(p.x, p.z), 20.0f, 1e-3f) << c.at;
        EXPECT_NEAR(glm::degrees(std::atan2(p.x, p.z)), c.heading, 1e-2f) << c.at;
    }
}

struct MenuBackdrop : FrontEnd {
    engine::SceneObject& camera() { return find("Backdrop/Main Camera"); }
    LightShadows shadows() { return component<engine::render::Light>("Backdrop/Sun").shadows; }
    // Frames until scene `n` has run its first frame, the one it is first drawn in; how many.
    int untilFirstFrameOf(int n) {
        int count = 0;
        while (scene() != n && count < 10) frames(1), ++count;
        frames(1);
        return count + 1;
    }
};

TEST_F(MenuBackdrop, EachOfTheFirstThreeMenusStandsInFrontOfTheStreetCorner) {
    for (int scene : {1, 2, 3}) {
        open(scene);
        EXPECT_NE(camera().getComponent<engine::render::Camera>(), nullptr) << scene;
        EXPECT_NE(find("Backdrop/Bus").findChild("body"), nullptr) << scene;
    }
    open(4);  // the garage keeps its own stand
    EXPECT_EQ(engine->findByName("Backdrop"), nullptr);
}

TEST_F(MenuBackdrop, UnderTheSplashTheCornerWaitsAndShowsTheFrameTheSplashGoes) {
    engine->setSceneTable({[](engine::SceneObject&) {}, [](engine::SceneObject& root) {
                               game::scenes::buildMainMenu(root, shippedContent(), {.showSplash = true});
                           }});
    open(1);
    int frame = 0;
    while (find("Splash").activeSelf() && frame < 600) {
        EXPECT_FALSE(find("Backdrop").activeSelf()) << frame;
        frames(1), ++frame;
    }
    EXPECT_GT(frame, 60);
    // Drawn in the frame that took the splash away, from the camera's place on its swing.
    EXPECT_TRUE(find("Backdrop").activeSelf());
    EXPECT_GT(glm::length(camera().position()), 10.0f);
}

TEST_F(MenuBackdrop, TheCameraCarriesOnIntoTheNextMenuWithoutAJump) {
    open(1);
    seconds(3.0);  // the splash has gone
    frames(1);
    const glm::vec3 before = camera().position();
    frames(1);
    const float step = glm::distance(camera().position(), before);
    ASSERT_GT(step, 0.0f);  // it moves
    press("Canvas/Play");
    const int between = 1 + untilFirstFrameOf(2);
    ASSERT_EQ(scene(), 2);
    // A few frames of the swing on from where the menu left it, not back to its start.
    EXPECT_LT(glm::distance(camera().position(), before), 1.5f * static_cast<float>(between) * step);
}

TEST_F(MenuBackdrop, ShadowsGoWithGraphicsLowAndComeBackWithHigh) {
    open(1);
    EXPECT_EQ(shadows(), LightShadows::Soft);
    press("Canvas/Settings");
    press("SettingDialoge/Card/Graphics");
    frames(1);
    EXPECT_EQ(store().get(game::keys::graphics), 1);
    EXPECT_EQ(shadows(), LightShadows::None);
    press("SettingDialoge/Card/Graphics");  // automatic: a picture of its own size, with shadows
    frames(1);
    EXPECT_EQ(shadows(), LightShadows::Soft);
    press("SettingDialoge/Card/Graphics");  // high
    frames(1);
    EXPECT_EQ(shadows(), LightShadows::Soft);
    // The next menu opens with the setting in force from its first frame.
    press("SettingDialoge/Card/Graphics");
    press("SettingDialoge/Card/Close");
    press("Canvas/Play");
    untilFirstFrameOf(2);
    ASSERT_EQ(scene(), 2);
    EXPECT_EQ(shadows(), LightShadows::None);
}

}  // namespace
