// The controls and dialogs drawn offscreen at 1280 x 720 (the layout test covers the phone size):
// each control mode while driving and each dialog, checked where their colours must show;
// BUSGAME_TEST_PICTURES keeps the pictures.
#include <cstdlib>
#include <memory>

#include "backends/sdl/sdl_backend.h"
#include "content/ui_kit.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/controls/panel_fixture.h"
#include "support/offscreen_view.h"

namespace {

struct Drawn : controlstest::PanelScene {
    // Null until start() has opened a window, and still null when no context could be made; the
    // test and TearDown both go by that.
    std::unique_ptr<engine::sdl::SdlBackend> backend;

    void start(glm::ivec2 size) {
        std::string error;
        backend = testsupport::openOffscreenWindow(engine, size, error);
        // GTEST_SKIP returns from start() alone, so the caller has to look at backend before going
        // on.
        if (!backend) GTEST_SKIP() << "no GL context can be created here: " << error;
        engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(engine));
    }
    void TearDown() override {
        // The fixture owns the backend and the engine only has it registered. It has to come off
        // here, because the fixture's own members are destroyed before those of its base.
        if (backend) engine.removeSystem(backend.get());
        PanelScene::TearDown();
    }
    engine::sdl::Picture picture(const std::string& name) {
        // A frame has to run first, or the picture would lack the changes made since the last one.
        frames(1);
        engine::sdl::Picture p = backend->readPicture();
        testsupport::keepPicture(name + "-" + std::to_string(p.size.x), p);
        return p;
    }
    // The colour of `o` on the picture, midway across and a fifth of the way up (below a label).
    glm::u8vec4 colourOf(const engine::sdl::Picture& p, const engine::SceneObject& o) {
        const auto c = o.getComponent<engine::ui::RectTransform>()->worldCorners();
        // Corners 0 and 2 are opposite ones: a button from (100, 100) to (200, 150) is sampled at
        // (150, 110).
        const glm::vec2 m = c[0] + (c[2] - c[0]) * glm::vec2(0.5f, 0.2f);
        // The picture's rows count from the top and the UI's y from the bottom: y 110 of 720 is
        // row 609.
        return p.at(static_cast<int>(m.x), p.size.y - 1 - static_cast<int>(m.y));
    }
};

// The sums are made as int, so a bright channel can't wrap: 230 + 40 is 270, not 14.
bool greenest(glm::u8vec4 c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool reddest(glm::u8vec4 c) { return c.r > c.g + 60 && c.r > c.b + 60; }

TEST_F(Drawn, EachControlModeAndDialog) {
    start({1280, 720});
    if (!backend) return;
    open();
    dialogs.objective->setActive(true);
    dialogs.objectiveTitle->setText("Level 3");
    dialogs.objectiveText->setText("Pick up the passengers at 2 stops, then drive them to school.");
    picture("objective");
    levelDialogs->objectiveok();
    picture("control-mode");
    levelDialogs->TiltControl(*dialogs.tiltChoice);
    handOver();
    auto p = picture("tilt");
    EXPECT_TRUE(greenest(colourOf(p, *controls.accelerator)));
    EXPECT_TRUE(reddest(colourOf(p, *controls.brakePedal)));
    levelDialogs->ButtonControl(*dialogs.buttonsChoice);
    picture("buttons");
    levelDialogs->SteerControl(*dialogs.wheelChoice);
    panel->ParkingSignal(*controls.buttons.hazard);
    picture("wheel");
    click(*controls.pause);
    p = picture("pause");
    EXPECT_TRUE(greenest(colourOf(p, *dialogs.resume)));
    levelDialogs->ResumeButtonClicked(*dialogs.resume);
    dialogs.levelComplete->setActive(true);
    dialogs.cashText->setText("1500");
    dialogs.timeText->setText("03 : 12");
    picture("level-complete");
    // Put away before the next dialog comes up, so that the two don't cover each other in the
    // picture.
    dialogs.levelComplete->setActive(false);
    dialogs.levelFailed->setActive(true);
    dialogs.timeUp->setActive(true);
    picture("level-failed");
    dialogs.levelFailed->setActive(false);
    dialogs.timeUp->setActive(false);
    dialogs.rateUs->setActive(true);
    picture("rate-us");
}

}  // namespace
