// The in-level dialogs through their handlers and the buttons the builder binds to them: the
// objective, the control-mode choice, pause and the back key, the ways out of a level, the sliders
// and the rate-us buttons.
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/controls/panel_fixture.h"

namespace {

using controlstest::kPlayScene;
using game::Constants;
namespace keys = game::keys;

// Runs the dialogs' handlers on LevelDialogs and checks what they change elsewhere: the steering
// groups and brake pedal on the panel, the flags in Constants, the time scale, the stored settings
// and the active scene. Dialogs adds nothing to PanelScene, whose open() builds the scene from the
// settings stored beforehand. The handlers take the pressed button as an argument, and the tables
// call them through function pointers so that one loop can cover several buttons. Effects that
// wait for the next frame, such as a scene change, are checked after frames().
struct Dialogs : controlstest::PanelScene {};

// --- the objective

TEST_F(Dialogs, TheObjectiveNamesTheLevelAndTypesItsStopsOnce) {
    engine.settings().set(keys::levelno, 12);
    // The number of stops is given before open(), and the typed line has to match what
    // objectiveLine makes of the same 5.
    stops = 5;
    open();
    dialogs.objective->setActive(true);  // as the level's start-up does
    frames(1);
    EXPECT_EQ(dialogs.objectiveTitle->text(), "Level 12");
    // One frame has run, so fewer than three characters means that the text grows over time.
    EXPECT_LT(dialogs.objectiveText->text().size(), 3u) << "typed, not shown at once";
    frames(60 * 8);
    const std::string line = game::ObjectiveTyping::objectiveLine(5);
    EXPECT_EQ(dialogs.objectiveText->text(), line);
    // Shows the dialog a second time; the finished line must still stand there once, eight seconds
    // later.
    dialogs.objective->setActive(false);
    dialogs.objective->setActive(true);
    frames(60 * 8);
    EXPECT_EQ(dialogs.objectiveText->text(), line) << "typed once";
    EXPECT_EQ(game::ObjectiveTyping::objectiveLine(1).find("1 stop,") != std::string::npos, true);
}

// --- the control-mode choice

TEST_F(Dialogs, EachControlModeSetsTheFlagsTheSteeringGroupAndTheBrakePedal) {
    // wheel is the flag in Constants and wheelShown the group on screen. Buttons mode sets neither
    // flag, so it is told apart by buttonsShown alone.
    struct Case {
        const char* what;
        void (*choose)(game::LevelDialogs&, engine::SceneObject&);
        bool tilt, wheel, wheelShown, buttonsShown;
        glm::vec2 corner, position;
    };
    const Case cases[] = {
        {"tilt", [](game::LevelDialogs& p, engine::SceneObject& b) { p.TiltControl(b); }, true, false, false, false, {0, 0}, {45, 38}},
        {"buttons", [](game::LevelDialogs& p, engine::SceneObject& b) { p.ButtonControl(b); }, false, false, false, true, {1, 0}, {-191, 36}},
        {"wheel", [](game::LevelDialogs& p, engine::SceneObject& b) { p.SteerControl(b); }, false, true, true, false, {1, 0}, {-191, 36}},
    };
    open();
    // The rows share one scene and run in order, so leftovers count: after tilt the brake pedal is
    // on the left, and the buttons row has to bring it back to the right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.controlMode->setActive(true);
        c.choose(*levelDialogs, *dialogs.tiltChoice);
        EXPECT_TRUE(Constants::starttime);
        EXPECT_EQ(Constants::tiltcontrol, c.tilt);
        EXPECT_EQ(Constants::steerwheelcontrol, c.wheel);
        EXPECT_FALSE(dialogs.controlMode->activeSelf());
        EXPECT_EQ(panel->steercontrols->activeSelf(), c.wheelShown);
        EXPECT_EQ(panel->steerbuttoncontrols->activeSelf(), c.buttonsShown);
        const auto& brake = *panel->Brake->getComponent<engine::ui::RectTransform>();
        // Pivot and both anchors must move together. If one kept the old corner, the same
        // anchoredPosition would put the pedal somewhere else.
        EXPECT_EQ(brake.pivot, c.corner);
        EXPECT_EQ(brake.anchorMin, c.corner);
        EXPECT_EQ(brake.anchorMax, c.corner);
        EXPECT_EQ(brake.anchoredPosition, c.position);
    }
}

TEST_F(Dialogs, TheFirstChoiceStartsTheOpeningMoveOnceAndTheSkipButtonNeverComesBack) {
    open();
    EXPECT_FALSE(controls.skip->activeSelf());
    // Confirming the objective opens the control-mode choice, and it is the choice that starts the
    // opening move and shows the skip button.
    levelDialogs->objectiveok();
    EXPECT_TRUE(dialogs.controlMode->activeSelf());
    levelDialogs->ButtonControl(*dialogs.buttonsChoice);
    EXPECT_TRUE(cutscene->isPlaying());
    EXPECT_TRUE(controls.skip->activeSelf());
    frames(30);
    const float elapsed = cutscene->elapsed();
    // Changing the mode during the move must leave it running; a restart would drop the elapsed
    // time from about half a second to one frame.
    levelDialogs->SteerControl(*dialogs.wheelChoice);
    frames(1);
    EXPECT_GT(cutscene->elapsed(), elapsed) << "not started over";
    controls.skip->destroy();  // what the hand-over does
    // Lets a frame pass after the destruction before the next choice is made, which then has no
    // button to show.
    frames(1);
    levelDialogs->TiltControl(*dialogs.tiltChoice);
    frames(1);
    EXPECT_EQ(levelDialogs->skipBtn.get(), nullptr);
}

// --- pause, resume and the back key

TEST_F(Dialogs, TheBackKeyPausesOnceAndNotAfterTheLevelHasEnded) {
    engine.settings().set(keys::sound, 0.5f);
    engine.settings().set(keys::music, 0.5f);
    open();
    keys.hold(engine::Key::Escape);  // before play has started, too
    // The key reaches Input at this frame's poll. Polling goes on at time scale 0 as well, which
    // is how the second press further down can be delivered while paused.
    frames(1);
    EXPECT_TRUE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(effects().enabled());
    EXPECT_FALSE(music().enabled());
    // Clears the sounds of the first press, leaving a count of 0 unless the second press is
    // handled as well.
    audio.clearStarts();
    keys.letGo(engine::Key::Escape);
    frames(1);
    keys.hold(engine::Key::Escape);
    frames(1);
    EXPECT_EQ(started("click"), 0u) << "a second press does nothing";

    levelDialogs->ResumeButtonClicked(*dialogs.resume);
    EXPECT_FALSE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(effects().enabled());
    EXPECT_TRUE(music().enabled());
    // Resuming brings back the stored volume as well as enabling the source.
    EXPECT_FLOAT_EQ(effects().volume(), 0.5f);

    Constants::LevelOver = true;
    keys.letGo(engine::Key::Escape);
    frames(1);
    keys.hold(engine::Key::Escape);
    frames(1);
    EXPECT_FALSE(dialogs.pause->activeSelf());
}

TEST_F(Dialogs, TheChoiceOfAControlModeUndoesAPause) {
    open();
    handOver();
    click(*controls.pause);
    EXPECT_TRUE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    // Choosing a mode closes the pause dialog and restarts time without the resume button being
    // pressed.
    levelDialogs->TiltControl(*dialogs.tiltChoice);
    EXPECT_FALSE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

// --- the ways out

struct ExitCase {
    // Names the row in a failure message through SCOPED_TRACE.
    const char* what;
    void (*press)(game::LevelDialogs&, engine::SceneObject&);
    int levelnoBefore;  // as the completion left it (0: a level still being played)
    int scene, levelnoAfter;
};

// The stored level is already the next one when a completion dialog is left. Next therefore keeps
// it (13 stays 13), while restart goes back one (13 to 12), and from 1 it goes round to 30.
TEST_F(Dialogs, EveryWayOutSetsTimeBackToOneAndGoesWhereItSays) {
    const ExitCase cases[] = {
        {"restart from the pause dialog", [](game::LevelDialogs& p, engine::SceneObject& b) { p.RestartButtonClicked(b); }, 7, kPlayScene, 7},
        {"next after completing 12", [](game::LevelDialogs& p, engine::SceneObject& b) { p.NextLevelButtonClicked(b); }, 13, kPlayScene, 13},
        {"restart after completing 12", [](game::LevelDialogs& p, engine::SceneObject& b) { p.RestartButtonLevelComp(b); }, 13, kPlayScene, 12},
        {"restart after completing 30", [](game::LevelDialogs& p, engine::SceneObject& b) { p.RestartButtonLevelComp(b); }, 1, kPlayScene, 30},
        {"next after completing 30", [](game::LevelDialogs& p, engine::SceneObject& b) { p.NextLevelButtonClicked(b); }, 1, kPlayScene, 1},
        {"main menu from a paused level", [](game::LevelDialogs& p, engine::SceneObject& b) { p.MainMenuClicked(b); }, 4, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.settings().set(keys::levelno, c.levelnoBefore);
        open();
        // Taken after open(), which builds the scene itself, so the difference counts just what
        // the button causes.
        const int buildsBefore = builds;
        click(*controls.pause);
        c.press(*levelDialogs, *dialogs.resume);
        // The time scale is global to the engine and would carry over into the next scene, so it
        // must be 1 before that scene loads.
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        frames(1);
        EXPECT_EQ(engine.activeSceneIndex(), c.scene);
        EXPECT_EQ(builds, buildsBefore + (c.scene == kPlayScene ? 1 : 0));
        EXPECT_EQ(engine.settings().get(keys::levelno), c.levelnoAfter);
    }
}

// --- volume sliders

TEST_F(Dialogs, SlidersShowTheStoredVolumesAndWriteThemBack) {
    engine.settings().set(keys::sound, 0.3f);
    engine.settings().set(keys::music, 0.6f);
    open();
    EXPECT_FLOAT_EQ(levelDialogs->soundSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(levelDialogs->musicSlider->value(), 0.6f);
    // Placing the handles at the stored values must not count as the player moving them.
    EXPECT_FLOAT_EQ(engine.settings().get(keys::sound), 0.3f) << "showing them writes nothing";

    levelDialogs->soundSlider->setValue(0.0f);
    // Exact comparison suits 0; the other volumes are compared with a small float tolerance.
    EXPECT_EQ(engine.settings().get(keys::sound), 0.0f);
    EXPECT_FALSE(effects().enabled()) << "off at once";
    levelDialogs->musicSlider->setValue(0.0f);
    EXPECT_FALSE(music().enabled());
    levelDialogs->musicSlider->setValue(0.8f);
    EXPECT_FLOAT_EQ(engine.settings().get(keys::music), 0.8f);
    // The source was disabled at 0, so moving the slider up has to enable it as well as set the
    // volume.
    EXPECT_TRUE(music().enabled());
    EXPECT_FLOAT_EQ(music().volume(), 0.8f);
}

// --- rate us

TEST_F(Dialogs, RateButtonsMarkTheRatingAndOpenTheStorePage) {
    open();
    game::AdsManager::instance(engine).rateUsLink = "https://example.org/store/bus";
    dialogs.rateUs->setActive(true);
    levelDialogs->RateUsDialogeBack(*dialogs.rateUs);
    EXPECT_FALSE(dialogs.rateUs->activeSelf());
    EXPECT_TRUE(dialogs.levelComplete->activeSelf());
    // Going back shows the level-complete dialog like the other choice, but opens no page and
    // leaves the count unset.
    EXPECT_TRUE(openedLinks.empty());
    EXPECT_FALSE(engine.settings().has(keys::rateuscount));

    dialogs.rateUs->setActive(true);
    // Hidden by hand, so that the like button has to show it again itself.
    dialogs.levelComplete->setActive(false);
    levelDialogs->RateUsDialogeLikeIt(*dialogs.rateUs);
    EXPECT_EQ(engine.settings().get(keys::rateuscount), -1);
    EXPECT_FALSE(dialogs.rateUs->activeSelf());
    EXPECT_TRUE(dialogs.levelComplete->activeSelf());
    // Any value other than -1 would do here; it makes the write by feedBack visible.
    engine.settings().set(keys::rateuscount, 3);
    levelDialogs->feedBack(*dialogs.levelComplete);
    EXPECT_EQ(engine.settings().get(keys::rateuscount), -1);
    // Two links, one from the like button and one from feedBack; the size is asserted before the
    // list is indexed.
    ASSERT_EQ(openedLinks.size(), 2u);
    EXPECT_EQ(openedLinks[0], "https://example.org/store/bus");
}

}  // namespace
