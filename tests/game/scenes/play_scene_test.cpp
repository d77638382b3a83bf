// The play scene as a player meets it, built from the shipped town and garage: the level's stops,
// the frozen bus and its hand-over, the countdown, pause, the ways out with the progress they
// write, the completion rules and the sound channels.
#include <gtest/gtest.h>

#include "ads/ad_overlay.h"
#include "ads/ad_sdk.h"
#include "autopilot/Autopilot.h"
#include "core/scene_names.h"
#include "level/GameCompleteScript.h"
#include "level/TimeerScript.h"
#include "level/VehicleManager.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "play_fixture.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"
#include "vehicle/vehicle_audio.h"
#include "vehicle/vehicle_controller.h"
#include "controls/VehicleStandardInput.h"
#include "core/Constants.h"

namespace {

using engine::SceneObject;
using playtest::PlayScene;
namespace keys = game::keys;

// A zone counts as open only if it has been taken out of its parent and is also active. A zone
// still in the pool adds 0 even if it was switched on by mistake.
size_t openZones(const game::PlaySceneParts& p) {
    size_t n = 0;
    for (const auto& zone : p.town.stopZones) n += zone.root->isTopLevel() && zone.root->activeInHierarchy();
    return n;
}

// The object must carry a Text component, because the result of the lookup is used without a
// check.
std::string shown(const engine::SceneObject& text) { return text.getComponent<engine::ui::Text>()->text(); }

// ---------------------------------------------------------------- level setup

TEST_F(PlayScene, EachLevelOpensItsStopsAndTheObjective) {
    // Each case pairs a level with the number of stops it must open, from a single stop up to six,
    // so both ends of the range are covered.
    struct Case {
        int level;
        size_t zones;
    } cases[] = {{1, 1}, {19, 1}, {12, 5}, {15, 6}, {21, 6}, {26, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Levels 15, 21 and 26 all open six stops and so log the same line. Without clearing, the
        // log check at the end of the loop could pass on a line left by an earlier case.
        log->clear();
        startLevel(c.level);
        const size_t pool = parts.town.stopZones.size();
        EXPECT_EQ(openZones(parts), c.zones);
        // The list of stop zones keeps every zone, opened or not, so its size is the size of the
        // full pool. Opening a stop moves its root out of the pool object, and with five stops
        // open the pool must hold five children fewer.
        EXPECT_EQ(parts.town.parkingpos->childCount(), pool - c.zones) << "opened zones leave the pool";
        for (size_t i = 0; i < parts.town.parkingpos->childCount(); ++i)
            EXPECT_FALSE(parts.town.parkingpos->child(i).activeSelf()) << "the rest stay hidden";
        EXPECT_EQ(game::Constants::passenger, static_cast<int>(c.zones));
        EXPECT_TRUE(parts.dialogs.objective->activeSelf());
        EXPECT_FALSE(parts.dialogs.controlMode->activeSelf());
        EXPECT_EQ(parts.dialogs.objectiveTitle->text(), "Level " + std::to_string(c.level));
        EXPECT_TRUE(log->contains("LevelManager in passenger : " + std::to_string(c.zones)));
    }
}

// Free mode shares the town and the HUD with the career but must skip the objective dialog, the
// stops and the countdown.
TEST_F(PlayScene, FreeModeGoesStraightToTheControlModesWithNoStops) {
    game::Constants::passenger = 4;  // left by a career level played before
    store().set(keys::cash, 1500);
    startFree();
    EXPECT_TRUE(parts.dialogs.controlMode->activeSelf());
    EXPECT_FALSE(parts.dialogs.objective->activeSelf());
    EXPECT_EQ(openZones(parts), 0u);
    EXPECT_EQ(parts.town.parkingpos->childCount(), parts.town.stopZones.size());
    // A value other than zero is planted above so that this check can tell "left alone" from
    // "reset to 0". Free mode must do neither a reset nor a count of its own.
    EXPECT_EQ(game::Constants::passenger, 4);
    EXPECT_EQ(parts.hud.cashtext->text(), "1500");
    EXPECT_EQ(shown(*parts.hud.time), "Free");
    chooseButtons();
    // Thirty seconds of play after the control choice would be ample for a running countdown to
    // overwrite the label.
    seconds(30);
    EXPECT_EQ(shown(*parts.hud.time), "Free") << "no countdown";
}

TEST_F(PlayScene, ACareerSceneWithNoLevelChosenOpensNothing) {
    // The planted 3 must come back in the log line below, which shows that with no level stored
    // the passenger count is reported as it stood and not worked out afresh.
    game::Constants::passenger = 3;
    load();  // "levelno" was never written
    EXPECT_FALSE(parts.dialogs.objective->activeSelf());
    EXPECT_FALSE(parts.dialogs.controlMode->activeSelf());
    EXPECT_EQ(openZones(parts), 0u);
    EXPECT_TRUE(log->contains("LevelManager in passenger : 3"));
}

// ---------------------------------------------------------------- the bus and its hand-over

TEST_F(PlayScene, TheChosenBusIsShownAndTaggedAndTheOthersStayHidden) {
    // The stored vehicle number is a zero-based index into the garage's children, so 2 picks the
    // third bus.
    store().set(keys::vehicle, 2);
    startLevel(4);
    for (size_t i = 0; i < parts.garage->childCount(); ++i) {
        EXPECT_EQ(parts.garage->child(i).activeSelf(), i == 2) << i;
        EXPECT_EQ(parts.garage->child(i).compareTag(game::names::tag::player), i == 2) << i;
    }
    EXPECT_EQ(parts.vehicles->selectedVehicle, &parts.garage->child(2));
    // The panel has to point at the input component of the same bus that is shown, or the
    // on-screen buttons would drive a hidden one.
    EXPECT_EQ(parts.panel->vehiclecontrols.get(), parts.garage->child(2).getComponent<game::VehicleStandardInput>());
    EXPECT_FALSE(parts.garage->child(2).findChild(game::names::child::riders)->activeSelf()) << "no riders yet";
}

// The accelerator is pressed while the bus is frozen and never released, so one press proves two
// things: it has no effect before the hand-over, and it takes effect straight after it.
TEST_F(PlayScene, TheBusIsFrozenFromOneSecondUntilTheHandOverWhateverItsInputs) {
    startLevel(3);
    auto* body = bus().getComponent<engine::RigidBody>();
    // The two waits bracket the freeze: at 0.9 s the body still obeys physics, and at 1.1 s it
    // must be kinematic.
    seconds(0.9);
    EXPECT_FALSE(body->isKinematic());
    seconds(0.2);
    EXPECT_TRUE(body->isKinematic()) << "frozen 1 s after the start";

    chooseButtons();
    // The position is taken after the freeze has set in, so settling on the wheels during the
    // first second does not count as movement.
    const glm::vec3 parked = bus().position();
    panel().RaceButtonPressed();
    // Five seconds at 60 frames a second. The check runs in every frame, so controls that flash up
    // for a single frame also fail the test.
    for (int i = 0; i < 60 * 5; ++i) {
        frames(1);
        ASSERT_FALSE(parts.controls.vehicleControls->activeSelf()) << "controls hidden during the flight";
    }
    EXPECT_LT(glm::length(bus().position() - parked), 1e-3f) << "the accelerator moved a frozen bus";
    EXPECT_FALSE(log->contains("active Vehicle"));

    flyIn();
    EXPECT_EQ(log->count("active Vehicle"), 1u);
    EXPECT_FALSE(body->isKinematic());
    // The skip button is looked up one frame after the hand-over, which leaves time for its
    // removal to take effect.
    frames(1);
    EXPECT_EQ(engine->findByName("Skip"), nullptr) << "the skip button goes at the hand-over";
    seconds(3);
    EXPECT_GT(glm::length(bus().position() - parked), 2.0f) << "handed over, the held accelerator drives";
}

TEST_F(PlayScene, SkippingTheFlightHandsTheBusOverOnceAndTakesTheBarsAway) {
    startLevel(2);
    // Waiting 1.5 s takes the test past the one-second freeze, so this skip happens on a bus that
    // is already frozen. The hand-over within the first second has a test of its own.
    seconds(1.5);
    chooseButtons();
    seconds(1);
    SceneObject* skip = engine->findByName("Skip");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->activeInHierarchy());
    EXPECT_TRUE(engine->findByName("OpeningMove")->findChild("bars")->activeSelf()) << "bars during the flight";
    EXPECT_FALSE(parts.controls.vehicleControls->activeSelf());
    click(skip);
    frames(2);
    // The lookup is by name over the engine, so a null result means the object is gone and not
    // merely hidden.
    EXPECT_EQ(engine->findByName("OpeningMove"), nullptr) << "what exists only for the flight is gone";
    EXPECT_EQ(engine->findByName("Skip"), nullptr);
    EXPECT_TRUE(parts.controls.vehicleControls->activeSelf());
    EXPECT_EQ(log->count("active Vehicle"), 1u);
    // A second choice neither restarts the flight nor brings the skip button back.
    levelDialogs().PauseButtonClicked(*parts.controls.pause);
    levelDialogs().SteerControl(*parts.dialogs.wheelChoice);
    // Ten seconds leave room for a restarted flight to reach a second hand-over, which would raise
    // the log count below to 2.
    seconds(10);
    EXPECT_FALSE(parts.openingMove->isPlaying());
    EXPECT_EQ(log->count("active Vehicle"), 1u);
}

TEST_F(PlayScene, ABusHandedOverWithinTheFirstSecondIsNotFrozenAfterwards) {
    // Free mode opens the control choice at once, with no objective to confirm, which makes it
    // possible to reach the hand-over before the first second is over.
    startFree();
    chooseButtons();
    click(engine->findByName("Skip"));
    frames(2);
    ASSERT_TRUE(parts.controls.vehicleControls->activeSelf());
    panel().RaceButtonPressed();
    const glm::vec3 from = bus().position();
    // These three seconds run across the one-second mark, where a freeze still pending from the
    // start would catch a bus that is already being driven.
    seconds(3);
    EXPECT_FALSE(bus().getComponent<engine::RigidBody>()->isKinematic());
    // The distance is checked as well as the kinematic flag, since a bus frozen for a while and
    // then released could pass the flag check alone.
    EXPECT_GT(glm::length(bus().position() - from), 2.0f);
}

// ---------------------------------------------------------------- the countdown

TEST_F(PlayScene, TheCountdownWaitsForAControlModeThenShowsMinutesAndSeconds) {
    startLevel(5);
    // The marker text is one the countdown cannot produce, so finding it again after five seconds
    // proves that the label was not written at all.
    parts.hud.time->getComponent<engine::ui::Text>()->setText("ready");
    seconds(5);
    EXPECT_EQ(parts.timer->min, 9);
    EXPECT_FLOAT_EQ(parts.timer->sec, 59.0f);
    EXPECT_EQ(shown(*parts.hud.time), "ready") << "not written before play starts";
    chooseButtons();
    // Seconds are cut down, not rounded. The clock stands at 59.0 before play, and the first frame
    // takes it just below that, so it already reads 58.
    EXPECT_EQ(shown(*parts.hud.time), "09 : 58");

    struct Case {
        int min;
        float sec;
        const char* shows;
    } cases[] = {{4, 1.01f, "03 : 59"}, {2, 10.5f, "02 : 10"}, {2, 9.99f, "02 : 09"}, {7, 30.0f, "07 : 29"}};
    // Each case sets the clock and lets one frame of 1/60 s pass. From 4:01.01 the seconds fall to
    // about 0.99, and below 1 the clock moves on to 59 of the minute before, giving "03 : 59".
    // From 2:09.99 they fall to about 9.97, which reads "09" with its leading zero.
    for (const Case& c : cases) {
        parts.timer->min = c.min;
        parts.timer->sec = c.sec;
        frames(1);
        EXPECT_EQ(shown(*parts.hud.time), c.shows) << c.min << ":" << c.sec;
    }
    // Held while time stands still.
    levelDialogs().PauseButtonClicked(*parts.controls.pause);
    // Both the text and the raw seconds are kept, because a clock that crept on by less than a
    // second could leave the text unchanged.
    const std::string paused = shown(*parts.hud.time);
    const float sec = parts.timer->sec;
    seconds(5);
    EXPECT_EQ(shown(*parts.hud.time), paused);
    EXPECT_FLOAT_EQ(parts.timer->sec, sec);
}

TEST_F(PlayScene, TimeRunsOutAfterAbout580SecondsAndTheLevelFails1Point2SecondsLater) {
    startLevel(6);
    chooseButtons();  // the countdown runs from this frame on
    // Counting starts at 1 because the frame that takes the control choice already belongs to the
    // countdown.
    int frame = 1;
    auto controlsShown = [&] { return parts.controls.vehicleControls->activeSelf(); };
    while (!controlsShown()) frames(1), ++frame;  // the opening flight
    // The end of the time is recognised by the controls disappearing, so the loop above must first
    // wait for the opening flight to bring them up. Otherwise this loop would end at once.
    while (controlsShown()) {
        frames(1);
        // The limit of 600 s, or 36000 frames, turns a countdown that never ends into a failure
        // instead of an endless loop. The frame counter is advanced inside this check.
        ASSERT_LT(++frame, 60 * 600) << "the time never ran out";
    }
    // The clock starts at 9:59 and leaves each minute when its seconds drop below 1, so a minute
    // lasts from 59 to 1, which is 58 s. Ten minutes, from 9 down to 0, make 580 s and not 600.
    EXPECT_NEAR(frame / 60.0, 580.0, 0.2) << "controls taken away when the time is up";
    EXPECT_EQ(shown(*parts.hud.time), "00 : 00");
    EXPECT_FALSE(parts.dialogs.levelFailed->activeSelf());
    // The waits of 1.1 s and then 0.2 s bracket the 1.2 s between the end of the time and the
    // dialog.
    seconds(1.1);
    EXPECT_FALSE(parts.dialogs.levelFailed->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(parts.dialogs.levelFailed->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(game::Constants::LevelOver);
    // Frames go on with time stopped, to show that the expired timer does not report the failure
    // again.
    seconds(3);
    EXPECT_EQ(log->count("level Fail"), 1u) << "failed once";
    EXPECT_EQ(shown(*parts.hud.time), "00 : 00");
    EXPECT_EQ(store().get(keys::levelno), 6) << "a failure writes no progress";
    EXPECT_EQ(analyticsLines("level_complete"), 0u);
}

// ---------------------------------------------------------------- pause and the back key

TEST_F(PlayScene, PauseAndResumeByButtonAndByTheBackKey) {
    startDriving();
    auto* sound = parts.sound.manager;
    auto* vehicleAudio = bus().getComponent<engine::vehicle::VehicleAudio>();
    ASSERT_TRUE(vehicleAudio->playing());

    click(parts.controls.pause);
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(parts.dialogs.pause->activeSelf());
    EXPECT_FALSE(sound->source1->enabled());
    EXPECT_FALSE(sound->source2->enabled());
    EXPECT_FALSE(vehicleAudio->playing());
    click(parts.dialogs.resume);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_FALSE(parts.dialogs.pause->activeSelf());
    EXPECT_TRUE(sound->source1->enabled());
    EXPECT_TRUE(sound->source2->enabled());
    EXPECT_TRUE(vehicleAudio->playing());

    log->clear();
    keys->press(engine::Key::Escape);
    frames(2);
    EXPECT_TRUE(parts.dialogs.pause->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    keys->press(engine::Key::Escape);
    frames(2);
    EXPECT_TRUE(parts.dialogs.pause->activeSelf()) << "a second press while paused does nothing";
    auto* ads = engine::ads::AdSdk::of(*engine);
    // Pausing can bring up a fullscreen ad. Closing is tried again in each frame, for at most 20
    // s, until the ads manager itself reports that nothing is showing.
    for (int i = 0; i < 60 * 20 && game::AdsManager::instance(*engine).fullscreenAdShowing(); ++i) {
        ads->closeFullscreenAd();
        frames(1);
    }
    // The next key press means something only with no ad on the screen, since an ad could be what
    // kept the earlier press from having any effect.
    ASSERT_FALSE(game::AdsManager::instance(*engine).fullscreenAdShowing());
    keys->press(engine::Key::Escape);
    frames(2);
    EXPECT_TRUE(parts.dialogs.pause->activeSelf()) << "nor once the pause's ad has gone";
    click(parts.dialogs.resume);
    EXPECT_FALSE(parts.dialogs.pause->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(sound->source1->enabled());
    EXPECT_TRUE(vehicleAudio->playing());

    // A completed level leaves time running, so the back key cannot be relying on stopped time
    // here. It has to know that the level is over.
    parts.outcome->LevelComplete();
    keys->press(engine::Key::Escape);
    frames(2);
    EXPECT_FALSE(parts.dialogs.pause->activeSelf()) << "no pause over an ended level";
}

TEST_F(PlayScene, TheBackKeyPausesBeforePlayHasStartedToo) {
    startLevel(8);
    keys->press(engine::Key::Escape);
    frames(2);
    EXPECT_TRUE(parts.dialogs.pause->activeSelf());
    // The pause dialog opens over the objective and does not close it, so the player finds the
    // objective again afterwards.
    EXPECT_TRUE(parts.dialogs.objective->activeSelf());
}

// ---------------------------------------------------------------- the ways out

TEST_F(PlayScene, WaysOutOfALevelPlayTheRightLevelNext) {
    struct Case {
        int level;
        bool complete;
        const char* button;  // on the dialog the level ends with
        int nextLevel;       // "levelno" in the reloaded scene
    } cases[] = {{12, false, "restart", 12}, {12, true, "next", 13}, {12, true, "restart", 12},
                 {30, true, "restart", 30}, {30, true, "next", 1}};
    // Completion itself stores the following level, so "restart" after it must put the played
    // level back: 12 has become 13 and must return to 12. After level 30 the number wraps, so
    // "next" leads to 1 while "restart" leads back to 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
        startDriving(c.level);
        SceneObject* dialog = parts.dialogs.pause;
        if (c.complete) {
            parts.outcome->LevelComplete();
            dialog = parts.dialogs.levelComplete;
        } else {
            click(parts.controls.pause);
        }
        // The count is taken after the level has been set up, because the setup loads the play
        // scene too. Only the load caused by the button may add 1.
        const int loads = playLoads;
        click(dialog->findChild(std::string("card/") + c.button));
        frames(2);
        EXPECT_EQ(playLoads, loads + 1) << "the play scene again";
        EXPECT_EQ(engine->activeSceneIndex(), game::sceneNumbers::play);
        EXPECT_EQ(store().get(keys::levelno), c.nextLevel);
        EXPECT_EQ(engine->time().timeScale, 1.0f);
        EXPECT_FALSE(game::Constants::LevelOver) << "the reloaded level starts open";
        // The title is read from the newly loaded scene. The dialog pointer above belongs to the
        // scene that was replaced and must not be used after the click.
        EXPECT_EQ(parts.dialogs.objectiveTitle->text(), "Level " + std::to_string(c.nextLevel));
    }
}

// Both ways into this test leave the time scale at 0. The menu has to be entered with it back at
// 1, because the scale belongs to the engine and outlives the scene.
TEST_F(PlayScene, MainMenuFromAPausedOrFailedLevelArrivesWithTimeRunning) {
    for (bool failed : {false, true}) {
        startDriving(9);
        SceneObject* dialog = parts.dialogs.pause;
        if (failed) {
            parts.outcome->LevelFail();
            dialog = parts.dialogs.levelFailed;
        } else {
            click(parts.controls.pause);
        }
        EXPECT_EQ(engine->time().timeScale, 0.0f);
        click(dialog->findChild("card/menu"));
        frames(1);
        EXPECT_EQ(engine->activeSceneIndex(), game::sceneNumbers::mainMenu);
        EXPECT_EQ(engine->time().timeScale, 1.0f);
    }
}

// ---------------------------------------------------------------- completion

TEST_F(PlayScene, CompletingALevelWritesProgressAsksForReviewsAfterOddLevelsAndShowsTheResult) {
    struct Case {
        int level, unlocked;
        bool rated;            // "rateuscount" stored before
        int rateusBefore;
        int levelAfter, unlockedAfter, rateusAfter;
        bool review;
    } cases[] = {
        {7, 7, true, 3, 8, 8, 4, true},
        {8, 12, true, 0, 9, 12, 1, false},
        {30, 30, true, -1, 1, 30, 0, false},
        {1, 1, false, 0, 2, 2, 1, true},
    };
    // Completing level 7 with 7 unlocked raises both numbers to 8, while completing level 8 with
    // 12 unlocked moves on to 9 and leaves 12, so replaying never takes levels away. Level 30
    // wraps to 1 and keeps 30 unlocked. The rating count rises by 1 after odd and even levels
    // alike.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (c.rated) store().set(keys::rateuscount, c.rateusBefore);
        store().set(keys::cash, 2500);
        startDriving(c.level, c.unlocked);
        // Review requests and analytics lines add up over the cases, so each case compares with
        // the counts taken just before its own completion.
        const size_t reviews = reviewRequests(), completions = analyticsLines("level_complete");
        parts.timer->min = 4;
        parts.timer->sec = 12.5f;
        // One frame takes the clock from 12.5 to about 12.48 s, which the dialog must show cut
        // down to "04 : 12".
        frames(1);
        parts.outcome->LevelComplete();
        EXPECT_EQ(store().get(keys::levelno), c.levelAfter);
        EXPECT_EQ(store().get(keys::unlocklevelno), c.unlockedAfter);
        EXPECT_EQ(store().get(keys::rateuscount), c.rateusAfter);
        EXPECT_EQ(reviewRequests(), reviews + (c.review ? 1 : 0));
        EXPECT_EQ(analyticsLines("level_complete"), completions + 1);
        EXPECT_TRUE(parts.dialogs.levelComplete->activeSelf());
        EXPECT_EQ(parts.dialogs.cashText->text(), "2500");
        EXPECT_EQ(parts.dialogs.timeText->text(), "04 : 12");
        EXPECT_EQ(engine->time().timeScale, 1.0f) << "the town runs on behind the dialog";
        EXPECT_TRUE(game::Constants::LevelOver);
        EXPECT_FALSE(parts.sound.manager->source1->enabled());
        EXPECT_FALSE(bus().getComponent<engine::vehicle::VehicleAudio>()->playing());

        // Once decided: a second completion only reports again, a failure does nothing.
        parts.outcome->LevelComplete();
        parts.outcome->LevelFail();
        // The analytics event goes out on each call, before the check for a decided level, so the
        // count grows by 2 while the progress and the rating count move only once.
        EXPECT_EQ(analyticsLines("level_complete"), completions + 2);
        EXPECT_EQ(store().get(keys::levelno), c.levelAfter);
        EXPECT_EQ(store().get(keys::rateuscount), c.rateusAfter);
        EXPECT_FALSE(parts.dialogs.levelFailed->activeSelf());
        EXPECT_EQ(engine->time().timeScale, 1.0f);
    }
}

TEST_F(PlayScene, ADemoClosesTheRatingSheetAndTheAdsBeforeTheNextLevel) {
    startDriving(1, 1);  // an odd level: the rating sheet comes too
    // Wired as the play scene wires it, but once the bus is handed over (the skip button is gone).
    auto& pilot = engine->createObject("Autopilot").addComponent<game::Autopilot>();
    pilot.dialogs = parts.levelDialogs;
    pilot.vehicles = parts.vehicles;
    pilot.outcome = parts.outcome;
    pilot.objectiveDialog = parts.dialogs.objective;
    pilot.controlDialog = parts.dialogs.controlMode;
    pilot.buttonsChoice = parts.dialogs.buttonsChoice;
    pilot.levelComplete = parts.dialogs.levelComplete;
    pilot.levelFailed = parts.dialogs.levelFailed;
    pilot.vehicleControls = parts.controls.vehicleControls;
    // The pilot gets a street graph built from the same town data as the scene, so its routes
    // match the streets that are there.
    pilot.graph = std::make_shared<const game::content::StreetGraph>(playtest::content().town);
    pilot.demo = true;
    pilot.quitWhenDone = false;
    parts.outcome->LevelComplete();
    auto* review = engine::review::ReviewService::of(*engine);
    auto* ads = engine::ads::AdSdk::of(*engine);
    // The sheet and the ad come and go, so they are sampled in every frame. Without these flags
    // the closing checks would also pass if neither had ever appeared.
    bool sheetSeen = false, adSeen = false;
    const int loads = playLoads;
    // The loop ends as soon as the play scene loads again, with 60 s of frames as the limit, so
    // the checks after it see the very start of the next level.
    for (int i = 0; i < 60 * 60 && playLoads == loads; ++i) {
        sheetSeen = sheetSeen || review->sheetShowing();
        adSeen = adSeen || ads->fullscreen().has_value();
        frames(1);
    }
    ASSERT_EQ(playLoads, loads + 1) << "the demo went on to the next level";
    EXPECT_TRUE(sheetSeen);
    EXPECT_TRUE(adSeen);
    EXPECT_FALSE(review->sheetShowing()) << "no rating sheet over the next level";
    EXPECT_FALSE(ads->fullscreen().has_value()) << "no interstitial over the next level";
    EXPECT_FALSE(game::AdsManager::instance(*engine).fullscreenAdShowing());
}

TEST_F(PlayScene, DialogsKeepClearOfTheMRecAndTheHudOfTheBannerOnEveryScreen) {
    startDriving(3);
    auto& ads = game::AdsManager::instance(*engine);
    ads.ShowBanner();
    ads.Show_mRecBanner();
    seconds(1.0);
    // The box is built from all four world corners, taking the smallest and largest values, so it
    // does not depend on the order of the corners. The size can be set only once both extremes are
    // known.
    auto boxOf = [](const engine::SceneObject& o) {
        const auto c = o.getComponent<engine::ui::RectTransform>()->worldCorners();
        engine::ui::Rect r{c[0], {0, 0}};
        glm::vec2 hi = c[0];
        for (auto p : c) {
            r.min = glm::min(r.min, p);
            hi = glm::max(hi, p);
        }
        r.size = hi - r.min;
        return r;
    };
    // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 100
    // and another starting at x = 100 are clear of each other.
    auto overlaps = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    };
    engine::SceneObject* dialogs[] = {parts.dialogs.objective, parts.dialogs.controlMode, parts.dialogs.pause,
                                      parts.dialogs.levelFailed, parts.dialogs.levelComplete};
    // The sizes run from 4:3 (960 x 720) through 16:9 to about 20:9 (1600 x 720), since narrow and
    // wide screens squeeze the layout in different ways.
    for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1600, 720}, glm::ivec2{2340, 1080}, glm::ivec2{960, 720}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        engine->input().screenSize = screen;
        // The layout needs frames to follow the new screen size before anything is measured.
        frames(2);
        const auto covered = engine::ads::AdOverlay::coveredAreas(*engine, glm::vec2(screen));
        const engine::ui::Rect* banner = nullptr;
        const engine::ui::Rect* mrec = nullptr;
        // The pointers refer to elements of the list above, which must stay alive and unchanged
        // while they are used. Whatever is not a banner is taken for the MRec.
        for (const auto& a : covered) (a.format == engine::ads::AdFormat::Banner ? banner : mrec) = &a.pixels;
        ASSERT_TRUE(banner && mrec) << "both ads show";
        // The HUD's top row and the pause button sit below the banner's strip.
        const engine::SceneObject* top[] = {&parts.hud.cashtext->object(), parts.hud.time,
                                            &parts.hud.needleSprite->object(), parts.controls.pause};
        for (const engine::SceneObject* o : top) {
            const auto box = boxOf(*o);
            // The y axis points up, so a box lies below the banner when its top is no higher than
            // the banner's lower edge. Half a pixel is allowed for rounding.
            EXPECT_LE(box.max().y, banner->min.y + 0.5f) << o->name();
            EXPECT_GE(box.min.y, 0.0f) << o->name();
        }
        for (engine::SceneObject* d : dialogs) {
            // One dialog is shown at a time, and the frame that follows lets its layout settle
            // before its card is measured.
            for (engine::SceneObject* other : dialogs) other->setActive(other == d);
            frames(1);
            const auto card = boxOf(*d->findChild("card"));
            EXPECT_FALSE(overlaps(card, *mrec)) << d->name();
            EXPECT_LE(card.max().y, banner->min.y + 0.5f) << d->name();
            EXPECT_GE(card.min.x, 0.0f) << d->name();
            EXPECT_LE(card.max().x, static_cast<float>(screen.x)) << d->name();
            EXPECT_GE(card.min.y, 0.0f) << d->name();
        }
    }
}

TEST_F(PlayScene, TheFailedDialogSaysWhatWasLeft) {
    struct Case {
        int served;
        const char* says;
    };
    // Level 5's stops come from the level table.
    for (const Case& c : {Case{0, " stops were still waiting, and then the school."},
                          Case{-1, "1 stop was still waiting, and then the school."},
                          Case{-2, "Every stop was served, but the children never reached the school."}}) {
        SCOPED_TRACE(c.served);
        startDriving(5);
        const int stops = game::Constants::passenger;
        // With a single stop, serving none and serving all but one would be the same case, and the
        // plural sentence could not be tested.
        ASSERT_GE(stops, 2);
        // With four stops, for example, the codes 0, -1 and -2 turn into 0, 3 and 4 stops served.
        const int served = c.served == 0 ? 0 : c.served == -1 ? stops - 1 : stops;
        // The count is captured by value because the function is kept in the outcome component and
        // called later.
        parts.outcome->stopsServed = [served] { return served; };  // the stops' count (not built here)
        parts.outcome->LevelFail();
        const std::string text = parts.dialogs.failText->text();
        if (c.served == 0)
            EXPECT_EQ(text, std::to_string(stops) + c.says);
        else
            EXPECT_EQ(text, c.says);
    }
}

TEST_F(PlayScene, AFailedLevelCannotBeCompletedAfterwards) {
    startDriving(5);
    EXPECT_EQ(analyticsLines("level_start"), 1u);
    parts.outcome->LevelFail();
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    parts.outcome->LevelComplete();
    EXPECT_EQ(analyticsLines("level_complete"), 1u) << "its analytics event still goes";
    EXPECT_FALSE(parts.dialogs.levelComplete->activeSelf());
    // A completion that counted would have stored level 6 here.
    EXPECT_EQ(store().get(keys::levelno), 5);
    EXPECT_EQ(store().get(keys::unlocklevelno), 30);
}

TEST_F(PlayScene, TimeUpFailsTheLevelOnceUnderItsOwnLogLine) {
    startDriving(5);
    parts.outcome->TimeUp();
    EXPECT_TRUE(parts.dialogs.levelFailed->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    // Both ways of failing are tried again after the time is up. Neither may log a second line,
    // because the level is already decided.
    parts.outcome->LevelFail();
    parts.outcome->TimeUp();
    EXPECT_EQ(log->count("Time up"), 1u);
    EXPECT_EQ(log->count("level Fail"), 0u) << "the first to decide the attempt wins";
    EXPECT_EQ(store().get(keys::levelno), 5);
}

// ---------------------------------------------------------------- sound

TEST_F(PlayScene, TheBusStaysSilentThroughEverythingWhenEffectsAreOff) {
    // The volumes are stored before the scene is loaded, so the bus has to be silent from its
    // first frames and not only after a slider is moved.
    store().set(keys::sound, 0.0f);
    store().set(keys::music, 1.0f);
    startLevel(3);
    frames(2);
    auto* vehicleAudio = bus().getComponent<engine::vehicle::VehicleAudio>();
    auto* extra = bus().findChild(game::names::child::extraAudio);
    // The bus has two sources of noise, its vehicle audio and a child object with extra audio.
    // Each step that could start sound is followed by a check of both.
    auto silent = [&] { return !vehicleAudio->playing() && !extra->activeSelf(); };
    EXPECT_TRUE(silent());
    chooseButtons();
    EXPECT_TRUE(silent());
    flyIn();
    EXPECT_TRUE(silent());
    click(parts.controls.pause);
    click(parts.dialogs.resume);
    EXPECT_TRUE(silent());
    EXPECT_FALSE(parts.sound.manager->source2->enabled()) << "the effects channel stays off";
    EXPECT_TRUE(parts.sound.manager->source1->enabled());
}

TEST_F(PlayScene, SoundChannelsFollowTheStoredVolumesAndThePauseSliders) {
    // The two volumes differ so that a mix-up between the sound and the music channel shows in the
    // slider checks.
    store().set(keys::sound, 0.4f);
    store().set(keys::music, 0.7f);
    startDriving();
    auto* sound = parts.sound.manager;
    auto* vehicleAudio = bus().getComponent<engine::vehicle::VehicleAudio>();
    EXPECT_TRUE(vehicleAudio->playing());
    EXPECT_TRUE(sound->source1->isPlaying()) << "the driving music started at the hand-over";

    click(parts.controls.pause);
    EXPECT_FLOAT_EQ(parts.levelDialogs->soundSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(parts.levelDialogs->musicSlider->value(), 0.7f);
    // Moving a slider stores the value and applies it to the channel at once, while the game is
    // still paused. Resuming must then go by the new values and not by those from before the
    // pause.
    parts.levelDialogs->soundSlider->setValue(0.0f);
    EXPECT_EQ(store().get(keys::sound), 0.0f);
    EXPECT_FALSE(sound->source2->enabled());
    parts.levelDialogs->musicSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(store().get(keys::music), 0.25f);
    EXPECT_TRUE(sound->source1->enabled());
    EXPECT_FLOAT_EQ(sound->source1->volume(), 0.25f);

    click(parts.dialogs.resume);
    EXPECT_FALSE(sound->source2->enabled()) << "0 keeps effects off through resume";
    EXPECT_FALSE(vehicleAudio->playing()) << "and the bus silent";
    EXPECT_TRUE(sound->source1->enabled());
    EXPECT_FLOAT_EQ(sound->source1->volume(), 0.25f);

    click(parts.controls.pause);
    // Raising the volume from 0 has to switch the channel on again as well as set its level, since
    // 0 had disabled it.
    parts.levelDialogs->soundSlider->setValue(0.6f);
    EXPECT_TRUE(sound->source2->enabled());
    EXPECT_FLOAT_EQ(sound->source2->volume(), 0.6f);
    click(parts.dialogs.resume);
    EXPECT_TRUE(sound->source2->enabled());
}

}  // namespace
