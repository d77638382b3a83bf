// The passenger walkers: the boarding walk's fixed step and its ray rule, the fare paid once per
// passenger, the walk going on while paused; the riders' walk to the drop point; the animations.
#include "game/stops/stop_fixture.h"

#include "core/pause.h"
#include "content/animations.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "stops/ChildAnimations.h"
#include "stops/PassengerDropMovement.h"
#include "stops/characterMovement.h"

namespace {

using stopstest::StopScene;

// Follows passengers on foot: boarding at the bus door, and riders heading for the drop point
// after the final stop. The boarding tests open the stop scene and then either place one passenger
// near the door and enable its walker directly, or serve a stop and let the whole sequence run.
// Results are read from the person's position and active state, the cash setting and the sounds
// started. The last two tests create their own figures instead.
struct Walker : StopScene {
    game::characterMovement* walker = nullptr;
    engine::SceneObject* person = nullptr;
    // Call after open(), with at least one passenger, because it takes the first one from the
    // zone. Enabling the walker here skips the stop's boarding sequence, so no bar has to be
    // filled.
    void placeBefore(float distance, bool facingBus) {
        person = zone.passengers.front();
        walker = zone.walkers.front();
        const glm::vec3 door = bus.door->position();
        person->setPosition(door + glm::vec3(distance, 0, 0));
        // Facing the bus (-x, the door is on its +x side) or away from it.
        person->setRotation(glm::angleAxis(glm::radians(facingBus ? -90.0f : 90.0f), glm::vec3(0, 1, 0)));
        walker->setEnabled(true);
        bus.controller->setFrozen(true);  // the door stands still
    }
};

TEST_F(Walker, FromATenthOfAUnitItReachesTheDoorInThreeFramesAndBoardsOnItsRay) {
    passengers = 1;
    open();
    placeBefore(0.1f, /*facingBus=*/false);
    const glm::vec3 door = bus.door->position();
    frames(1);
    // Each frame covers 0.045: 0.1 becomes 0.055, then 0.010. The third step would overshoot the
    // remaining 0.010, so the walker lands exactly on the door point.
    EXPECT_NEAR(glm::length(person->position() - door), 0.055f, 1e-4f);
    frames(1);
    EXPECT_NEAR(glm::length(person->position() - door), 0.010f, 1e-4f);
    frames(1);
    EXPECT_NEAR(glm::length(person->position() - door), 0.0f, 1e-5f) << "within one step it lands on the point";
    // More frames after arrival show that it stays there and does not swing back and forth around
    // the point.
    frames(30);
    EXPECT_NEAR(glm::length(person->position() - door), 0.0f, 1e-5f);
    EXPECT_TRUE(person->activeSelf()) << "facing away, its ray never meets the bus: it never boards";
    EXPECT_EQ(engine.settings().get(game::keys::cash), 0);
}

TEST_F(Walker, FacingTheBusItBoardsOncePaysFiveHundredAndCheers) {
    passengers = 1;
    open();
    // Starting from 250 shows that the fare is added to the cash and does not replace it: 250 +
    // 500 = 750.
    engine.settings().set(game::keys::cash, 250);
    placeBefore(1.5f, /*facingBus=*/true);
    int frame = 0;
    // At 0.045 a frame, 1.5 units take at most 34 frames; the limit of 120 only keeps a walker
    // that never boards from hanging the test.
    while (person->activeSelf() && frame < 120) {
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(person->activeSelf()) << "boarded";
    EXPECT_EQ(engine.settings().get(game::keys::cash), 750);
    EXPECT_EQ(started("cheer"), 1u);
    EXPECT_TRUE(zone.dollar->isPlaying()) << "the cash effect plays as it boards";
    frames(60);
    EXPECT_EQ(engine.settings().get(game::keys::cash), 750) << "once";
}

TEST_F(Walker, WalksAndBoardsWhilePaused) {
    passengers = 1;
    open();
    placeBefore(1.5f, true);
    game::Pause::pause(engine, game::PauseReason::PauseDialog);
    // Well above the 34 frames the walk can need, so a passenger still active here was stopped by
    // the pause.
    frames(60);
    EXPECT_FALSE(person->activeSelf());
    EXPECT_EQ(engine.settings().get(game::keys::cash), 500);
}

TEST_F(Walker, ThreePassengersAtAStopAddFifteenHundredAndTheReadoutFollows) {
    passengers = 3;
    open();
    engine::ui::Text& readout = *outcome->cashtext;
    // All walkers write to the same text, so after the last one boards it must show the full sum,
    // 3 x 500.
    for (auto* w : zone.walkers) w->cashtext = &readout;
    while (stop->passengerloadcount == 0) {
        touchAll();
        frames(1);
    }
    // Twenty seconds leave room for the staggered departures, 0.5 s apart, and for each walk to
    // the door.
    frames(60 * 20);
    for (auto* p : zone.passengers) EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(engine.settings().get(game::keys::cash), 1500);
    EXPECT_EQ(readout.text(), "1500");
    EXPECT_EQ(started("cheer"), 3u);
}

TEST_F(StopScene, RidersFaceTheDropPointAndWalkToItAtSixHundredthsAFrame) {
    open();
    auto& rider = engine.createObject("rider");
    rider.setPosition({-30, 0, 0});
    rider.addComponent<game::PassengerDropMovement>().lastparking = final.root;
    // Activated by hand, as no stop is served in this test to bring it up.
    final.root->setActive(true);
    const glm::vec3 drop = final.drop->position();
    frames(1);
    EXPECT_NEAR(glm::length(rider.position() - glm::vec3(-30, 0, 0)), 0.06f, 1e-4f);
    // A dot product above 0.999 allows the heading to be off by about 2.5 degrees.
    EXPECT_GT(glm::dot(rider.forward(), glm::normalize(drop - glm::vec3(-30, 0, 0))), 0.999f);
    // The way from (-30, 0, 0) to (-35, 0, 5) is about 7.07 units, or 118 frames at 0.06, so 200
    // more also show that the rider stays once it arrives.
    frames(200);
    EXPECT_NEAR(glm::length(rider.position() - drop), 0.0f, 1e-4f);
}

TEST_F(StopScene, ChildAnimationsWalksOrRunsAndStopAnimRemovesTheFigure) {
    open();
    for (bool walk : {true, false}) {
        auto& figure = engine.createObject("figure");
        auto& animator = figure.addComponent<engine::animation::Animator>(game::content::passengerController());
        auto& anim = figure.addComponent<game::ChildAnimations>(walk);
        frames(1);
        EXPECT_EQ(animator.getBool(game::names::anim::walk), walk);
        EXPECT_EQ(animator.getBool(game::names::anim::run), !walk);
        anim.StopAnim();
        EXPECT_TRUE(animator.getBool(game::names::anim::idle));
        EXPECT_FALSE(animator.getBool(game::names::anim::walk));
        EXPECT_TRUE(figure.destroyRequested());
        frames(1);
    }
}

}  // namespace
