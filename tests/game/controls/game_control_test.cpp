// The control panel through its handlers and the controls the builders bind to them: the
// transmission's pedal rules, the pedals' animation, gears, indicators, the control-mode choice,
// pause and the back key, the ways out of a level, the sliders and the rate-us buttons.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/pause.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/controls/panel_fixture.h"

namespace {

using controlstest::kPlayScene;
using game::Constants;
namespace keys = game::keys;

// Calls the panel's handlers as a finger's press and release would, then reads the outcome from
// the bus adapter, the lamps, the dialogs, the settings and the audio sources. Panel adds nothing
// to PanelScene, so the tests work on that fixture's members. A test stores the settings the scene
// needs before it calls open(), and from then on time passes through frames(), at 60 frames a
// second, so durations are counted in frames. Several tests loop over a table of rows, where a row
// may inherit what the one before it left behind.
struct Panel : controlstest::PanelScene {};

// --- transmission

enum class Gear { Drive, Reverse, Neither };

// One row holds the transmission and gear on entry, then the adapter inputs expected while a pedal
// is held. The brake pedal needs two columns because it reverses in automatic (reverse 1,
// handbrake 0) but holds the bus in the other rows (0 and 1), and the lamps light just for the
// holding.
struct TractionCase {
    const char* what;
    int traction;  // 0: absent
    Gear gear;
    float forwardOnGas, reverseOnGas;
    float reverseOnBrake, handbrakeOnBrake;
    bool lightsOnBrake;
};

// An absent setting is a case of its own: it shows the gear box and brakes as manual does, yet the
// accelerator drives forward even while the reverse indicator is on.
TEST_F(Panel, TractionDecidesTheControlsAndWhatThePedalsDo) {
    const TractionCase cases[] = {
        {"automatic", 1, Gear::Drive, 1, 0, 1, 0, false},
        {"manual in drive", 2, Gear::Drive, 1, 0, 0, 1, true},
        {"manual in reverse", 2, Gear::Reverse, 0, 1, 0, 1, true},
        {"manual with neither indicator: the pedal only moves", 2, Gear::Neither, 0, 0, 0, 1, true},
        {"absent: the accelerator drives whatever the gear", 0, Gear::Reverse, 1, 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last row leaves the key unset instead of storing 0. It relies on the replaceAll that
        // ends the row before it; without that, the stored 2 would still be there and the row
        // would test manual again.
        if (c.traction) engine.settings().set(keys::traction, c.traction);
        open();
        EXPECT_EQ(panel->handBreak->activeSelf(), c.traction == 1);
        EXPECT_EQ(panel->gearBox->activeSelf(), c.traction != 1);
        // Sets the indicators directly and leaves gearNo alone: the accelerator's direction
        // follows which indicator is active. With both off, a manual press still sets racePressed
        // but sends no input.
        panel->gearDrive->setActive(c.gear == Gear::Drive);
        panel->gearReverse->setActive(c.gear == Gear::Reverse);

        panel->RaceButtonPressed();
        EXPECT_TRUE(panel->racePressed);
        EXPECT_EQ(adapter->forwardInput, c.forwardOnGas);
        EXPECT_EQ(adapter->reverseInput, c.reverseOnGas);
        // A release must clear both directions, since the press may have set either one depending
        // on the gear.
        panel->RaceButtonReleased();
        EXPECT_EQ(adapter->forwardInput, 0.0f);
        EXPECT_EQ(adapter->reverseInput, 0.0f);

        panel->ReverseButtonPressed();
        EXPECT_EQ(adapter->reverseInput, c.reverseOnBrake);
        EXPECT_EQ(adapter->handbrakeInput, c.handbrakeOnBrake);
        EXPECT_EQ(bus.backlights->activeSelf(), c.lightsOnBrake);
        panel->ReverseButtonReleased();
        EXPECT_EQ(adapter->reverseInput, 0.0f);
        EXPECT_EQ(adapter->handbrakeInput, 0.0f);
        EXPECT_FALSE(bus.backlights->activeSelf());
        engine.settings().replaceAll({});
    }
}

// Opens in automatic and changes to manual before the press. Had the panel kept the value from
// open(), the brake pedal would give reverse 1 and handbrake 0, the opposite of what is expected
// here.
TEST_F(Panel, TractionIsReadAtEachPress) {
    engine.settings().set(keys::traction, 1);
    open();
    engine.settings().set(keys::traction, 2);
    panel->ReverseButtonPressed();
    EXPECT_EQ(adapter->handbrakeInput, 1.0f);
    EXPECT_EQ(adapter->reverseInput, 0.0f);
}

// A gear change flips gearNo between 0 (drive) and 1 (reverse) and swaps the indicators, but does
// not touch an input already being given.
TEST_F(Panel, GearPressSwitchesTheIndicatorsAndLeavesTheInputsForTheNextPress) {
    engine.settings().set(keys::traction, 2);
    open();
    panel->RaceButtonPressed();
    // The capture has to exist before GearPress, because the handler logs the new gear number
    // during the call.
    engine::LogCapture log;
    panel->GearPress();
    EXPECT_EQ(panel->gearNo, 1);
    EXPECT_TRUE(log.contains("1"));
    EXPECT_FALSE(panel->gearDrive->activeSelf());
    EXPECT_TRUE(panel->gearReverse->activeSelf());
    EXPECT_EQ(adapter->forwardInput, 1.0f) << "held through the change";
    // The new gear takes effect at the next press, so the pedal has to come up and go down again
    // before reverse is given.
    panel->RaceButtonReleased();
    panel->RaceButtonPressed();
    EXPECT_EQ(adapter->reverseInput, 1.0f);
    panel->GearPress();
    EXPECT_EQ(panel->gearNo, 0);
    EXPECT_TRUE(panel->gearDrive->activeSelf());
    EXPECT_FALSE(panel->gearReverse->activeSelf());
}

// Brake lamps are optional: with the pointer null, the handbrake button, the brake pedal's press
// and its release must each still do their work on the adapter.
TEST_F(Panel, WithoutBrakeLightsTheBrakeStillHolds) {
    engine.settings().set(keys::traction, 2);
    open();
    panel->backlights = nullptr;
    panel->BreakButtonPressed();
    EXPECT_EQ(adapter->handbrakeInput, 1.0f);
    // The handbrake button is never released here. The brake pedal's release alone brings the
    // shared handbrake input back to 0.
    panel->ReverseButtonPressed();
    panel->ReverseButtonReleased();
    EXPECT_EQ(adapter->handbrakeInput, 0.0f);
}

// --- the pedals' animation: a step per frame until past 40 degrees

float pitch(const engine::SceneObject& pedal) {
    // The pedal turns about x alone, so x is the sine and w the cosine of half the angle. Doubling
    // their arctangent gives the pitch; 40.8 degrees comes from a half angle of 20.4.
    const glm::quat q = pedal.localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

TEST_F(Panel, PedalsGoDownAStepAFrameAndComeBackAtOnce) {
    open();
    // The handlers are captureless lambdas, so they convert to plain function pointers and take
    // the panel as an argument. framesDown is the number of frames until the pedal first passes 40
    // degrees.
    struct Case {
        const char* what;
        void (*press)(game::GameControl&);
        void (*release)(game::GameControl&);
        engine::SceneObject* pedal;
        int framesDown;
    };
    const Case cases[] = {
        {"accelerator", [](game::GameControl& p) { p.RaceButtonPressed(); },
         [](game::GameControl& p) { p.RaceButtonReleased(); }, panel->race, 34},
        {"brake pedal", [](game::GameControl& p) { p.ReverseButtonPressed(); },
         [](game::GameControl& p) { p.ReverseButtonReleased(); }, panel->Brake, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.press(*panel);
        // One frame short of the end the pedal is still under 40: the accelerator moves 1.2
        // degrees a frame, so 33 frames give 39.6 and the 34th gives 40.8. The brake pedal moves
        // 2.4, so 16 frames give 38.4 and the 17th gives 40.8.
        frames(c.framesDown - 1);
        EXPECT_LT(pitch(*c.pedal), 40.0f);
        frames(1);
        EXPECT_NEAR(pitch(*c.pedal), 40.8f, 1e-3f);
        // Ten more frames with the pedal held show that the movement stops after the step that
        // passes 40, with no further creep and no snap back to 40.
        frames(10);
        EXPECT_NEAR(pitch(*c.pedal), 40.8f, 1e-3f);
        c.release(*panel);
        frames(1);
        // glm's constructor takes w first, so this is the identity rotation. Exact equality works
        // because the release resets the pedal instead of stepping it back up.
        EXPECT_EQ(c.pedal->localRotation(), glm::quat(1, 0, 0, 0));
    }
}

// --- indicators and hazard lights

TEST_F(Panel, TheSignalButtonsShareOneSwitch) {
    // Both buttons toggle the same isactive flag. While either side is flashing, a press of the
    // other one turns the flashing off instead of changing sides, and a second press is needed to
    // start the new side.
    open();
    engine::SceneObject& rightLamps = bus.carsignals->child(0);
    engine::SceneObject& leftLamps = bus.carsignals->child(1);
    panel->leftSignal(*controls.buttons.leftSignal);
    EXPECT_TRUE(leftLamps.activeSelf());
    EXPECT_TRUE(panel->leftSignalActiveBtn->activeSelf());
    EXPECT_FALSE(rightLamps.activeSelf());
    panel->rightSignal(*controls.buttons.rightSignal);  // puts everything out
    EXPECT_FALSE(panel->isactive);
    // Waits a full second, so that a flash still scheduled from the left signal would have time to
    // light something again.
    frames(60);
    EXPECT_FALSE(leftLamps.activeSelf());
    EXPECT_FALSE(rightLamps.activeSelf());
    EXPECT_FALSE(panel->leftSignalActiveBtn->activeSelf());
    EXPECT_FALSE(panel->rightSignalActiveBtn->activeSelf());
    panel->rightSignal(*controls.buttons.rightSignal);
    EXPECT_TRUE(rightLamps.activeSelf());
    EXPECT_TRUE(panel->rightSignalActiveBtn->activeSelf());
    EXPECT_FALSE(leftLamps.activeSelf());
}

TEST_F(Panel, HazardLightsFlashBothSidesEveryPointEightSecondsWithATickEachTime) {
    open();
    // Forgets sounds started while the scene opened, so that the ticks counted below belong to the
    // hazard lights.
    audio.clearStarts();
    panel->ParkingSignal(*controls.buttons.hazard);
    // Sampled every frame over four periods: lit 0.3 s of each 0.8 s, both sides at once.
    int litFrames = 0, lightings = 0;
    bool wasLit = false;
    // 192 frames are 3.2 s, four periods of 48 frames. Each sample is taken before its frame runs,
    // so the first one sees the lamps as the press left them.
    for (int f = 0; f < 192; ++f) {
        const bool lit = bus.carsignals->activeSelf();
        EXPECT_EQ(lit, panel->parkingSignalActiveBtn->activeSelf());
        // The side groups stay active throughout; the flashing comes from switching their parent,
        // which is why both sides change together.
        EXPECT_TRUE(bus.carsignals->child(0).activeSelf() && bus.carsignals->child(1).activeSelf());
        litFrames += lit;
        // Counts changes from dark to lit, while the line above counts lit frames: 0.3 s is 18
        // frames, so four periods give 72 lit frames and 4 lightings.
        lightings += lit && !wasLit;
        wasLit = lit;
        frames(1);
    }
    EXPECT_EQ(litFrames, 4 * 18);
    EXPECT_EQ(lightings, 4);
    EXPECT_TRUE(bus.carsignals->activeSelf()) << "the fifth lighting begins at 3.2 s";
    // One tick more than the lightings counted, because the loop's last frame starts the fifth
    // flash after the last sample was taken.
    EXPECT_EQ(started("tick"), 5u);
    game::Pause::pause(engine, game::PauseReason::PauseDialog);
    const bool held = bus.carsignals->activeSelf();
    // Two seconds are more than two periods, so lamps that ignored the pause would tick again and
    // raise the count above 5.
    frames(120);
    EXPECT_EQ(bus.carsignals->activeSelf(), held) << "paused, the lamps hold";
    EXPECT_EQ(started("tick"), 5u);
}

// --- the objective

TEST_F(Panel, TheObjectiveNamesTheLevelAndTypesItsStopsOnce) {
    engine.settings().set(keys::levelno, 12);
    stops = 5;
    open();
    dialogs.objective->setActive(true);  // as the level's start-up does
    frames(1);
    EXPECT_EQ(dialogs.objectiveTitle->text(), "Level 12");
    EXPECT_LT(dialogs.objectiveText->text().size(), 3u) << "typed, not shown at once";
    // Eight seconds leave the typing time to finish; the frame before showed fewer than three
    // characters.
    frames(60 * 8);
    const std::string line = game::ObjectiveTyping::objectiveLine(5);
    EXPECT_EQ(dialogs.objectiveText->text(), line);
    // Hiding and showing the dialog again must not type the line a second time after the first.
    dialogs.objective->setActive(false);
    dialogs.objective->setActive(true);
    frames(60 * 8);
    EXPECT_EQ(dialogs.objectiveText->text(), line) << "typed once";
    // The comma belongs to the check: it rules out the plural "1 stops,".
    EXPECT_EQ(game::ObjectiveTyping::objectiveLine(1).find("1 stop,") != std::string::npos, true);
}

// --- the control-mode choice

TEST_F(Panel, EachControlModeSetsTheFlagsTheSteeringGroupAndTheBrakePedal) {
    // corner is expected for the pivot and both anchors, so position is an offset from that one
    // corner: 45 to the right of the left edge, or 191 to the left of the right edge.
    struct Case {
        const char* what;
        void (*choose)(game::GameControl&, engine::SceneObject&);
        bool tilt, wheel, wheelShown, buttonsShown;
        glm::vec2 corner, position;
    };
    const Case cases[] = {
        {"tilt", [](game::GameControl& p, engine::SceneObject& b) { p.TiltControl(b); }, true, false, false, false, {0, 0}, {45, 38}},
        {"buttons", [](game::GameControl& p, engine::SceneObject& b) { p.ButtonControl(b); }, false, false, false, true, {1, 0}, {-191, 36}},
        {"wheel", [](game::GameControl& p, engine::SceneObject& b) { p.SteerControl(b); }, false, true, true, false, {1, 0}, {-191, 36}},
    };
    open();
    // The scene is not reopened between rows, so each choice also has to undo the last: buttons
    // must clear the tilt flag, and wheel must hide the button group.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.controlMode->setActive(true);
        // The tilt button is passed in each row, so the mode has to come from the handler called
        // and not from the object given to it.
        c.choose(*panel, *dialogs.tiltChoice);
        EXPECT_TRUE(Constants::starttime);
        EXPECT_EQ(Constants::tiltcontrol, c.tilt);
        EXPECT_EQ(Constants::steerwheelcontrol, c.wheel);
        EXPECT_FALSE(dialogs.controlMode->activeSelf());
        EXPECT_EQ(panel->steercontrols->activeSelf(), c.wheelShown);
        EXPECT_EQ(panel->steerbuttoncontrols->activeSelf(), c.buttonsShown);
        const auto& brake = *panel->Brake->getComponent<engine::ui::RectTransform>();
        EXPECT_EQ(brake.pivot, c.corner);
        EXPECT_EQ(brake.anchorMin, c.corner);
        EXPECT_EQ(brake.anchorMax, c.corner);
        EXPECT_EQ(brake.anchoredPosition, c.position);
    }
}

TEST_F(Panel, TheFirstChoiceStartsTheOpeningMoveOnceAndTheSkipButtonNeverComesBack) {
    open();
    EXPECT_FALSE(controls.skip->activeSelf());
    panel->objectiveok();
    EXPECT_TRUE(dialogs.controlMode->activeSelf());
    panel->ButtonControl(*dialogs.buttonsChoice);
    EXPECT_TRUE(cutscene->isPlaying());
    EXPECT_TRUE(controls.skip->activeSelf());
    frames(30);
    // Half a second of the move has run by now. Had the second choice started it over, the elapsed
    // time would fall back to about one frame and the comparison would fail.
    const float elapsed = cutscene->elapsed();
    panel->SteerControl(*dialogs.wheelChoice);
    frames(1);
    EXPECT_GT(cutscene->elapsed(), elapsed) << "not started over";
    controls.skip->destroy();  // what the hand-over does
    frames(1);
    // The skip button is gone by this choice, so the panel's reference reads null and the handler
    // has to manage without it.
    panel->TiltControl(*dialogs.tiltChoice);
    frames(1);
    EXPECT_EQ(panel->skipBtn.get(), nullptr);
}

TEST_F(Panel, LowGraphicsSwitchesTheSunsShadowsOff) {
    // Graphics 0 keeps the sun's shadows and 1 removes them. The value is stored before each
    // open() and checked straight after, so it has to be applied while the scene opens.
    for (int graphics : {0, 1}) {
        engine.settings().set(keys::graphics, graphics);
        open();
        EXPECT_EQ(sun->castsShadows(), graphics == 0) << "graphics " << graphics;
    }
}

// --- pause, resume and the back key

TEST_F(Panel, TheBackKeyPausesOnceAndNotAfterTheLevelHasEnded) {
    engine.settings().set(keys::sound, 0.5f);
    engine.settings().set(keys::music, 0.5f);
    open();
    keys.hold(engine::Key::Escape);  // before play has started, too
    frames(1);
    EXPECT_TRUE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(effects().enabled());
    EXPECT_FALSE(music().enabled());
    // The dialog is already open, so a second press would show no change there; the click sound is
    // what would betray a handler that ran again.
    audio.clearStarts();
    keys.letGo(engine::Key::Escape);
    // The release needs a frame of its own: queued changes reach Input together at the next poll,
    // and the key must be seen up before it can go down afresh.
    frames(1);
    keys.hold(engine::Key::Escape);
    frames(1);
    EXPECT_EQ(started("click"), 0u) << "a second press does nothing";

    panel->ResumeButtonClicked(*dialogs.resume);
    EXPECT_FALSE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(effects().enabled());
    EXPECT_TRUE(music().enabled());
    EXPECT_FLOAT_EQ(effects().volume(), 0.5f);

    // Set after the resume, so that the dialog staying closed is due to the ended level and not to
    // a pause still in force.
    Constants::LevelOver = true;
    keys.letGo(engine::Key::Escape);
    frames(1);
    keys.hold(engine::Key::Escape);
    frames(1);
    EXPECT_FALSE(dialogs.pause->activeSelf());
}

TEST_F(Panel, TheChoiceOfAControlModeUndoesAPause) {
    open();
    handOver();
    click(*controls.pause);
    EXPECT_TRUE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    panel->TiltControl(*dialogs.tiltChoice);
    EXPECT_FALSE(dialogs.pause->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

// --- the ways out

struct ExitCase {
    const char* what;
    void (*press)(game::GameControl&, engine::SceneObject&);
    int levelnoBefore;  // as the completion left it (0: a level still being played)
    int scene, levelnoAfter;
};

// Completing a level has already stored the next one, so restarting it steps back by one: 13 gives
// 12. After level 30 the stored number wraps to 1, and the restart has to turn that 1 back into
// 30.
TEST_F(Panel, EveryWayOutSetsTimeBackToOneAndGoesWhereItSays) {
    const ExitCase cases[] = {
        {"restart from the pause dialog", [](game::GameControl& p, engine::SceneObject& b) { p.RestartButtonClicked(b); }, 7, kPlayScene, 7},
        {"next after completing 12", [](game::GameControl& p, engine::SceneObject& b) { p.NextLevelButtonClicked(b); }, 13, kPlayScene, 13},
        {"restart after completing 12", [](game::GameControl& p, engine::SceneObject& b) { p.RestartButtonLevelComp(b); }, 13, kPlayScene, 12},
        {"restart after completing 30", [](game::GameControl& p, engine::SceneObject& b) { p.RestartButtonLevelComp(b); }, 1, kPlayScene, 30},
        {"next after completing 30", [](game::GameControl& p, engine::SceneObject& b) { p.NextLevelButtonClicked(b); }, 1, kPlayScene, 1},
        {"main menu from a paused level", [](game::GameControl& p, engine::SceneObject& b) { p.MainMenuClicked(b); }, 4, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.settings().set(keys::levelno, c.levelnoBefore);
        open();
        const int buildsBefore = builds;
        click(*controls.pause);
        c.press(*panel, *dialogs.resume);
        // Checked before another frame runs, so the handler itself has to restore the time scale;
        // the scene change is looked for after the frame.
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        frames(1);
        EXPECT_EQ(engine.activeSceneIndex(), c.scene);
        // A restart ends in the scene it began in, so the index cannot prove a reload. The build
        // count can: one more for the play scene, none for the menu.
        EXPECT_EQ(builds, buildsBefore + (c.scene == kPlayScene ? 1 : 0));
        EXPECT_EQ(engine.settings().get(keys::levelno), c.levelnoAfter);
    }
}

// --- volume sliders

TEST_F(Panel, SlidersShowTheStoredVolumesAndWriteThemBack) {
    engine.settings().set(keys::sound, 0.3f);
    engine.settings().set(keys::music, 0.6f);
    open();
    EXPECT_FLOAT_EQ(panel->soundSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(panel->musicSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(engine.settings().get(keys::sound), 0.3f) << "showing them writes nothing";

    panel->soundSlider->setValue(0.0f);
    EXPECT_EQ(engine.settings().get(keys::sound), 0.0f);
    // Volume 0 disables the audio source as well as being stored, and raising the slider from 0
    // enables it again.
    EXPECT_FALSE(effects().enabled()) << "off at once";
    panel->musicSlider->setValue(0.0f);
    EXPECT_FALSE(music().enabled());
    panel->musicSlider->setValue(0.8f);
    EXPECT_FLOAT_EQ(engine.settings().get(keys::music), 0.8f);
    EXPECT_TRUE(music().enabled());
    EXPECT_FLOAT_EQ(music().volume(), 0.8f);
}

// --- rate us

TEST_F(Panel, RateButtonsMarkTheRatingAndOpenTheStorePage) {
    open();
    // The link is set after open(), so the handlers have to read it when they are pressed.
    game::AdsManager::instance(engine).rateUsLink = "https://example.org/store/bus";
    dialogs.rateUs->setActive(true);
    panel->RateUsDialogeBack(*dialogs.rateUs);
    EXPECT_FALSE(dialogs.rateUs->activeSelf());
    EXPECT_TRUE(dialogs.levelComplete->activeSelf());
    EXPECT_TRUE(openedLinks.empty());
    // Going back leaves the key unwritten, whereas liking or giving feedback stores -1.
    EXPECT_FALSE(engine.settings().has(keys::rateuscount));

    dialogs.rateUs->setActive(true);
    dialogs.levelComplete->setActive(false);
    panel->RateUsDialogeLikeIt(*dialogs.rateUs);
    EXPECT_EQ(engine.settings().get(keys::rateuscount), -1);
    EXPECT_FALSE(dialogs.rateUs->activeSelf());
    EXPECT_TRUE(dialogs.levelComplete->activeSelf());
    // Overwrites the -1 left by the like button, so that finding it again proves feedBack wrote it
    // too.
    engine.settings().set(keys::rateuscount, 3);
    panel->feedBack(*dialogs.levelComplete);
    EXPECT_EQ(engine.settings().get(keys::rateuscount), -1);
    // An assertion, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(openedLinks.size(), 2u);
    EXPECT_EQ(openedLinks[0], "https://example.org/store/bus");
}

}  // namespace
