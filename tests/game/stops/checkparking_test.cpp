// The stop rules the autopilot cannot show by driving: four volumes or nothing, a reset on any
// leave, about 20 frames of contact whatever the speed, the boarding hold, the bar while paused,
// the final stop after the last ordinary one, and traffic cars touching the bus.
#include "game/stops/stop_fixture.h"

#include "core/pause.h"
#include "waypoints/path.h"

namespace {

using stopstest::StopScene;

// A builder that forgets a reference hears which one when the bus's stop component starts, not
// from a crash at the first stop served.
using StopSceneDeathTest = StopScene;
TEST_F(StopSceneDeathTest, AStopComponentWithoutItsOutcomeNamesTheFieldWhenItStarts) {
    wireOutcome = false;
#ifdef BUSGAME_CHECK_WIRING
    EXPECT_DEATH(open(), "wiring: game::checkparking on \"Bus\" starts with gamecond not wired: its scene builder never set it");
#endif
}

TEST_F(StopScene, ThreeOfFourVolumesNeverStartTheBar) {
    open();
    for (auto three : {std::initializer_list<int>{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}) {
        for (int f = 0; f < 40; ++f) {
            touch(three);
            frames(1);
        }
        EXPECT_EQ(fill(), 0.0f);
        EXPECT_FALSE(stop->parkingcomplete);
        for (int i = 0; i < 4; ++i) stop->onTriggerExit(volume(i));
    }
}

TEST_F(StopScene, LeavingAnyVolumeResetsTheBarAndAllFourStartItAgain) {
    open();
    for (int f = 0; f < 10; ++f) {
        touchAll();
        frames(1);
    }
    EXPECT_NEAR(fill(), 0.5f, 0.051f);
    stop->onTriggerExit(volume(2));
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_FALSE(stop->parkingcomplete);
    for (int f = 0; f < 5; ++f) {
        touch({0, 1, 3});
        frames(1);
    }
    EXPECT_EQ(fill(), 0.0f) << "three again: nothing";
    touchAll();
    frames(1);
    EXPECT_NEAR(fill(), 0.05f, 1e-6f) << "from 0 once all four touch again";
}

TEST_F(StopScene, AboutTwentyFramesOfContactServeAStopWhileRolling) {
    open();
    // The bus rolls on; its speed plays no part, only the frames of unbroken contact.
    bus.controller->setInputs(0.0f, 0.5f, 0.0f, 0.0f);
    int frame = 0;
    while (stop->passengerloadcount == 0 && frame < 40) {
        touchAll();
        frames(1);
        ++frame;
    }
    EXPECT_EQ(stop->passengerloadcount, 1);
    EXPECT_GE(frame, 20);
    EXPECT_LE(frame, 22);
    EXPECT_TRUE(held()) << "served: the bus is held";
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(zone.zone->served());
    for (engine::SceneObject* v : zone.volumes) EXPECT_FALSE(v->activeInHierarchy()) << "the volumes go, so the stop cannot count again";
}

// Closing a served zone ends the bus's real contacts with its volumes. Those exits reach every
// component on the bus, the stop component among them: they must come once it has finished
// serving (the bus held, the controls gone), never half-way through the step that serves.
struct ExitWitness : engine::Component {
    const game::BusParts* bus = nullptr;
    const engine::SceneObject* controls = nullptr;
    int exits = 0, halfway = 0;
    void onTriggerExit(engine::Collider& other) override {
        if (!other.object().tag().starts_with("park")) return;
        ++exits;
        if (controls->activeSelf() || !bus->controller->frozen()) ++halfway;
    }
};

TEST_F(StopScene, ServingAZoneTheBusStandsInEndsItsContactsAfterTheStopHasServed) {
    open();
    auto& witness = bus.root->addComponent<ExitWitness>();
    witness.bus = &bus;
    witness.controls = controls;
    bus.root->setPosition(zone.root->position());
    bus.root->setRotation(zone.root->rotation());
    for (int f = 0; f < 60 && stop->passengerloadcount == 0; ++f) frames(1);
    ASSERT_EQ(stop->passengerloadcount, 1) << "served by the bus standing on the pads";
    EXPECT_TRUE(zone.zone->served());
    EXPECT_GE(witness.exits, 4) << "every pad's contact ended";
    EXPECT_EQ(witness.halfway, 0) << "an exit came while the stop was still serving";
    EXPECT_FALSE(zone.zone->touchingAllPads());
    EXPECT_FALSE(stop->park1 || stop->park2 || stop->park3 || stop->park4);
}

TEST_F(StopScene, AStopWithThreePassengersHoldsTheBusFourSeconds) {
    passengers = 3;
    open();
    while (stop->passengerloadcount == 0) {
        touchAll();
        frames(1);
    }
    // Served in this frame; the first passenger is sent off at once, the others 0.5 s apart.
    auto walking = [&] {
        int n = 0;
        for (auto* w : zone.walkers) n += w->enabled();
        return n;
    };
    EXPECT_EQ(walking(), 1);
    EXPECT_EQ(bus.backlights->activeSelf() || panel->vehiclecontrols->handbrakeInput == 1.0f, true);
    frames(31);
    EXPECT_EQ(walking(), 2);
    frames(30);
    EXPECT_EQ(walking(), 3);
    int heldFrames = 0;
    while (held() && heldFrames < 600) {
        frames(1);
        ++heldFrames;
    }
    // 3 x 0.5 + 2.5 = 4 s from the serving frame, handed back the frame after.
    EXPECT_NEAR((heldFrames + 61) * stopstest::kFrame, 4.0, 2.5 * stopstest::kFrame);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(panel->vehiclecontrols->handbrakeInput, 0.0f);
}

TEST_F(StopScene, WhilePausedTheBarFillsAndServesButTheSequencesHold) {
    open();
    game::Pause::pause(engine, game::PauseReason::PauseDialog);
    for (int f = 0; f < 30 && stop->passengerloadcount == 0; ++f) {
        touchAll();
        frames(1);
    }
    EXPECT_EQ(stop->passengerloadcount, 1) << "the bar counts frames";
    frames(600);
    EXPECT_TRUE(held());
    EXPECT_EQ(zone.walkers[1]->enabled(), false) << "the next passenger waits for time to run";
    game::Pause::resume(engine);
    frames(60 * 4);
    EXPECT_FALSE(held());
}

TEST_F(StopScene, OneStopLevelShowsTheFinalStopAndServingItCompletesTheLevel) {
    open(/*stopsOfLevel=*/1, /*level=*/1);
    EXPECT_FALSE(final.root->activeSelf());
    while (stop->passengerloadcount == 0) {
        touchAll();
        frames(1);
    }
    EXPECT_TRUE(final.root->activeSelf()) << "the first stop was the last ordinary one";
    EXPECT_FALSE(stop->passengerloaded);
    frames(60 * 4);
    ASSERT_FALSE(held());
    int frame = 0;
    while (stop->passengerloadcount == 1 && frame < 60) {
        for (int i = 0; i < 4; ++i) stop->onTriggerStay(finalVolume(i));
        frames(1);
        ++frame;
    }
    EXPECT_TRUE(stop->passengerloaded);
    EXPECT_TRUE(held());
    for (size_t i = 0; i < bus.passengers->childCount(); ++i) EXPECT_TRUE(bus.passengers->child(i).activeSelf());
    EXPECT_FALSE(outcome->done);
    frames(static_cast<int>(1.5 / stopstest::kFrame) + 2);
    EXPECT_TRUE(outcome->done) << "completed 1.5 s after the final stop";
    EXPECT_TRUE(outcome->LevelCompDialog->activeSelf());
}

struct TrafficCar {
    engine::SceneObject* car = nullptr;
    engine::waypoints::PathMover* mover = nullptr;
    engine::Collider* volume = nullptr;
};

TrafficCar addCar(engine::Engine& engine, float x) {
    TrafficCar t;
    t.car = &engine.createObject("car");
    t.car->setTag(game::names::tag::trafficCar);
    t.mover = &t.car->addComponent<engine::waypoints::PathMover>();
    t.mover->setPath(std::make_shared<engine::waypoints::Path>(std::vector<glm::vec3>{{x, 0, 50}, {x, 0, 150}}));
    t.mover->changeSpeed(9.0f);
    t.volume = &t.car->addComponent<engine::BoxCollider>(glm::vec3(2, 1.5f, 4), glm::vec3(0), true);
    return t;
}

TEST_F(StopScene, ATrafficCarStandsWhileTouchingHonksOncePerContactAndDrivesOnAtFive) {
    open();
    TrafficCar a = addCar(engine, 5), b = addCar(engine, -5);
    for (int step = 0; step < 10; ++step) stop->onTriggerStay(*a.volume);
    EXPECT_EQ(a.mover->agent().speed, 0.0f);
    frames(1);
    EXPECT_EQ(started("traffic horn"), 1u);
    // A second car in contact: no second horn while the first still touches.
    stop->onTriggerStay(*b.volume);
    stop->onTriggerStay(*a.volume);
    frames(1);
    EXPECT_EQ(started("traffic horn"), 1u);
    EXPECT_EQ(b.mover->agent().speed, 0.0f);
    // One leaves: it drives on at 5, whatever it drove before, and the horn sounds again at the
    // next step in which the other still touches.
    stop->onTriggerExit(*a.volume);
    EXPECT_EQ(a.mover->agent().speed, game::checkparking::kTrafficResumeSpeed);
    stop->onTriggerStay(*b.volume);
    frames(1);
    EXPECT_EQ(started("traffic horn"), 2u);
}

}  // namespace
