// The traffic flow's hold on small scenes: a car waits at a red light and goes on green, waits
// behind the player's vehicle (whatever the rules write into its agent meanwhile) and goes on when
// it has gone, waits well back while the vehicle is in or at the junction ahead, and two cars whose
// paths cross meet without one driving through the other or both waiting for ever; a car queued
// behind one held for the vehicle waits for the vehicle too. The agent's
// speed stays the game's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/scene_names.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "signal_test_scene.h"
#include "support/frame_hook.h"
#include "support/one_scene_engine.h"
#include "traffic/TrafficFlow.h"
#include "waypoints/path_mover.h"

namespace {

using engine::waypoints::Path;
using engine::waypoints::PathMover;
using game::TrafficFlow;

constexpr float kCarLength = 4.4f, kCarWidth = 1.8f, kSpeed = 8.0f;

// A closed loop through the corners, with points every 5 m so that its sides run straight.
std::shared_ptr<const Path> loopThrough(const std::vector<glm::vec3>& corners) {
    std::vector<glm::vec3> points;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
        const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 5.0f));
        for (int k = 0; k < steps; ++k) points.push_back(glm::mix(a, b, static_cast<float>(k) / static_cast<float>(steps)));
    }
    return std::make_shared<const Path>(points);
}

// Up the z axis from the origin: a long straight before it turns.
std::shared_ptr<const Path> northLoop() { return loopThrough({{0, 0, 0}, {0, 0, 300}, {30, 0, 300}, {30, 0, 0}}); }

struct FlowScene : testsupport::OneSceneEngine {
    TrafficFlow* flow = nullptr;
    std::vector<PathMover*> cars;
    engine::SceneObject* player = nullptr;

    struct CarAt {
        std::shared_ptr<const game::TrafficLoopPlan> plan;
        float start;
    };
    // `withPlayer`: a bus-sized box tagged "Player" across the road 60 m up the z axis.
    FlowScene(std::vector<CarAt> placed, bool withPlayer = false) {
        loadScene([&](engine::SceneObject& root) {
            flow = &root.createChild("Traffic").addComponent<TrafficFlow>();
            for (const CarAt& c : placed) {
                auto& mover = root.createChild("car").addComponent<PathMover>();
                mover.setPath(c.plan->path(), c.start);
                mover.changeSpeed(kSpeed);
                flow->addCar(mover, c.plan, kCarLength, kCarWidth);
                cars.push_back(&mover);
            }
            if (withPlayer) {
                player = &root.createChild("bus");
                player->setTag(game::names::tag::player);
                player->setPosition({0, 0, 60});
                player->addComponent<engine::RigidBody>(12000.0f, true);
                player->addComponent<engine::BoxCollider>(glm::vec3(2.5f, 3, 11), glm::vec3(0, 1.5f, 0));
            }
        });
    }
    float z(size_t car) const { return cars[car]->object().position().z; }
};

// One light group on the north loop, its junction from 100 m to 115 m along the way, lit as asked.
// The lamps stand in a scene of their own: the flow only reads which of them is shown.
struct LightOnLoop {
    explicit LightOnLoop(size_t lit) {
        lights.loadScene([this](engine::SceneObject& root) { group = &traffictest::addLightGroup(root, "group"); });
        group->child(lit).setActive(true);
        plan = std::make_shared<const game::TrafficLoopPlan>(northLoop(), std::vector<game::SignalOnPath>{{100.0, 115.0, group}});
    }
    testsupport::OneSceneEngine lights;
    engine::SceneObject* group = nullptr;
    std::shared_ptr<const game::TrafficLoopPlan> plan;
};
constexpr size_t kRed = 0, kGreen = 2;

TEST(TrafficFlow, ACarWaitsAtARedLightAndGoesOnGreen) {
    LightOnLoop light(kRed);
    engine::SceneObject* group = light.group;
    const auto& plan = light.plan;
    FlowScene s({{plan, 0.0f}});
    s.seconds(20.0);
    const float front = s.z(0) + kCarLength * 0.5f;
    EXPECT_LT(front, 100.0f) << "stopped before the line";
    EXPECT_GT(front, 98.0f) << "and close to it";
    EXPECT_EQ(s.cars[0]->agent().speed, kSpeed) << "the hold is the mover's, not the agent's";
    EXPECT_EQ(s.flow->cars()[0].hold, TrafficFlow::Hold::Light);

    group->child(0).setActive(false);
    group->child(2).setActive(true);  // green
    s.seconds(3.0);
    EXPECT_GT(s.z(0) + kCarLength * 0.5f, 102.0f) << "over the line on green";

    // A yellow that comes as the car is about to reach the next line: too late to stop, it goes on.
    s.cars[0]->setDistance(100.0 - kCarLength * 0.5 - 3.0);
    group->child(2).setActive(false);
    group->child(1).setActive(true);
    s.frames(1);
    EXPECT_EQ(s.flow->cars()[0].hold, TrafficFlow::Hold::None);
}

TEST(TrafficFlow, ACarWaitsBehindThePlayersVehicleAndGoesOnWhenItLeaves) {
    auto plan = std::make_shared<const game::TrafficLoopPlan>(northLoop(), std::vector<game::SignalOnPath>{});
    FlowScene s({{plan, 20.0f}}, true);
    s.seconds(15.0);
    EXPECT_LT(s.z(0) + kCarLength * 0.5f, 60.0f - 5.5f) << "short of the bus's back";
    EXPECT_GT(s.z(0) + kCarLength * 0.5f, 60.0f - 5.5f - 3.0f);
    EXPECT_EQ(s.flow->cars()[0].hold, TrafficFlow::Hold::Player);
    s.player->setPosition({-40, 0, 60});  // the bus drives off
    s.seconds(3.0);
    EXPECT_GT(s.z(0), 60.0f);
}

TEST(TrafficFlow, ACarHeldForThePlayerStaysPutWhileTheRulesWriteItsSpeedInTurns) {
    // The look ahead and the contact rules write 0 into the agent one frame and the car's own
    // speed the next, after the flow has looked: the hold must stop the car either way.
    auto plan = std::make_shared<const game::TrafficLoopPlan>(northLoop(), std::vector<game::SignalOnPath>{});
    FlowScene s({{plan, 20.0f}}, true);
    s.seconds(15.0);
    ASSERT_EQ(s.flow->cars()[0].hold, TrafficFlow::Hold::Player);
    auto& rules = s.engine.createObject("rules").addComponent<testsupport::FrameHook>();
    bool zero = true;
    rules.onUpdate = [&] {
        s.cars[0]->changeSpeed(zero ? 0.0f : kSpeed);
        zero = !zero;
    };
    const float held = s.z(0);
    s.seconds(5.0);
    EXPECT_NEAR(s.z(0), held, 0.01f);
}

TEST(TrafficFlow, WhileThePlayersVehicleIsInTheJunctionACarWaitsWellBackFromItsLine) {
    LightOnLoop light(kGreen);
    const auto& plan = light.plan;
    FlowScene s({{plan, 0.0f}}, true);
    s.player->setPosition({0, 0, 109});  // in the junction, on the car's way through it
    s.seconds(20.0);
    const float front = s.z(0) + kCarLength * 0.5f;
    const float setback = 100.0f - s.flow->playerSetback;
    EXPECT_LT(front, setback + 0.1f) << "back from the line, clear of a turning bus's front";
    EXPECT_GT(front, setback - 2.0f);
    EXPECT_EQ(s.flow->cars()[0].hold, TrafficFlow::Hold::Player);
    s.player->setPosition({-40, 0, 109});  // the bus has turned off
    s.seconds(5.0);
    EXPECT_GT(s.z(0), 105.0f) << "through the junction on its green";
}

TEST(TrafficFlow, AVehicleJustBeyondTheJunctionOnACarsWayHoldsItBeforeItsLine) {
    // Turning out of the junction, the bus stands across the car's way just past the far side:
    // the car, though its light is green, waits back from its line rather than drive in and stop
    // in the middle, where the bus's turn and the crossing traffic need the room.
    LightOnLoop light(kGreen);
    const auto& plan = light.plan;
    FlowScene s({{plan, 0.0f}}, true);
    s.player->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    s.player->setPosition({0, 0, 118});
    s.seconds(20.0);
    EXPECT_LT(s.z(0) + kCarLength * 0.5f, 100.0f) << "out of the junction";
    EXPECT_EQ(s.flow->cars()[0].hold, TrafficFlow::Hold::Player);
}

TEST(TrafficFlow, ACarStoppingForItsLightWhileThePlayersVehicleIsAtTheJunctionStopsTheFartherBackTheLongerTheVehicle) {
    // The vehicle stands at another of the junction's stop lines, off the car's way: a car coming
    // to the red light stops out of the turn's reach, a longer vehicle's farther back; a car
    // already standing at the line stays there.
    struct Case {
        float length;
        float setback;
    };
    for (const Case c : {Case{11.0f, 12.0f}, Case{13.0f, 19.5f}, Case{18.0f, 27.0f}}) {
        SCOPED_TRACE(c.length);
        LightOnLoop light(kRed);
        const auto& plan = light.plan;
        const float atLine = 100.0f - 0.8f - kCarLength * 0.5f - 0.5f;
        FlowScene s({{plan, 0.0f}, {plan, atLine}}, true);
        s.player->getComponent<engine::BoxCollider>()->setSize({2.5f, 3.0f, c.length});
        s.player->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        s.player->setPosition({-8.0f - c.length * 0.5f, 0, 111});  // at the west arm's line, facing the junction
        s.seconds(25.0);
        const float front = s.z(0) + kCarLength * 0.5f;
        EXPECT_LT(front, 100.0f - c.setback + 0.1f);
        EXPECT_GT(front, 100.0f - c.setback - 2.0f);
        EXPECT_EQ(s.flow->cars()[0].hold, TrafficFlow::Hold::Light) << "it waits for its light, not for the vehicle";
        EXPECT_NEAR(s.z(1), atLine, 0.6f) << "the one at the line stays";
    }
}

TEST(TrafficFlow, ACarWaitsForThePlayerWhenTheFlowHoldsItForTheVehicleOrTheRulesStopIt) {
    auto plan = std::make_shared<const game::TrafficLoopPlan>(northLoop(), std::vector<game::SignalOnPath>{});
    FlowScene s({{plan, 20.0f}, {plan, 150.0f}}, true);
    s.seconds(15.0);
    const TrafficFlow::Car* behind = s.flow->carOn(s.cars[0]->object());
    const TrafficFlow::Car* free = s.flow->carOn(s.cars[1]->object());
    ASSERT_TRUE(behind && free);
    EXPECT_TRUE(behind->waitsForPlayer()) << "held behind the vehicle";
    EXPECT_FALSE(free->waitsForPlayer());
    // The rules write 0 into the agent on one frame and its speed the next, as the look ahead does.
    auto& rules = s.engine.createObject("rules").addComponent<testsupport::FrameHook>();
    bool zero = true;
    rules.onUpdate = [&] {
        s.cars[1]->changeSpeed(zero ? 0.0f : kSpeed);
        zero = !zero;
    };
    s.frames(1);  // the flow sees what the rules wrote from the next frame on
    for (int f = 0; f < 10; ++f) {
        s.frames(1);
        EXPECT_TRUE(free->waitsForPlayer()) << "frame " << f;
    }
    rules.onUpdate = [&] { s.cars[1]->changeSpeed(kSpeed); };
    s.frames(5);
    EXPECT_FALSE(free->waitsForPlayer()) << "driving on";
    EXPECT_EQ(s.flow->carOn(*s.player), nullptr);
}

TEST(TrafficFlow, ACarQueuedBehindOneHeldForThePlayerWaitsForThePlayerThroughIt) {
    // The autopilot's bus that waits for the car at the back of such a queue would wait for ever.
    auto plan = std::make_shared<const game::TrafficLoopPlan>(northLoop(), std::vector<game::SignalOnPath>{});
    FlowScene s({{plan, 20.0f}, {plan, 40.0f}, {plan, 200.0f}}, true);
    s.seconds(15.0);
    const TrafficFlow::Car* back = s.flow->carOn(s.cars[0]->object());
    const TrafficFlow::Car* front = s.flow->carOn(s.cars[1]->object());
    const TrafficFlow::Car* free = s.flow->carOn(s.cars[2]->object());
    ASSERT_TRUE(back && front && free);
    ASSERT_EQ(front->hold, TrafficFlow::Hold::Player);
    ASSERT_EQ(back->hold, TrafficFlow::Hold::Car);
    EXPECT_FALSE(back->waitsForPlayer()) << "it waits for the car ahead";
    EXPECT_TRUE(s.flow->waitsForPlayerThrough(*back));
    EXPECT_TRUE(s.flow->waitsForPlayerThrough(*front));
    EXPECT_FALSE(s.flow->waitsForPlayerThrough(*free));
    s.player->setPosition({-40, 0, 60});  // the bus drives off: nothing waits for it any more
    s.seconds(3.0);
    EXPECT_FALSE(s.flow->waitsForPlayerThrough(*back));
}

TEST(TrafficFlow, CarsOnCrossingPathsTakeTurns) {
    // Both 50 m from the crossing at (0, 100), at the same speed: they would meet there.
    auto north = std::make_shared<const game::TrafficLoopPlan>(northLoop(), std::vector<game::SignalOnPath>{});
    auto east = std::make_shared<const game::TrafficLoopPlan>(
        loopThrough({{-50, 0, 100}, {250, 0, 100}, {250, 0, 130}, {-50, 0, 130}}), std::vector<game::SignalOnPath>{});
    FlowScene s({{north, 50.0f}, {east, 0.0f}});
    float closest = 1e9f;
    for (int f = 0; f < 20 * 60; ++f) {
        s.frames(1);
        closest = std::min(closest, glm::distance(s.cars[0]->object().position(), s.cars[1]->object().position()));
    }
    EXPECT_GT(closest, kCarLength * 0.5f + kCarWidth * 0.5f) << "one went first, the other waited";
    EXPECT_GT(s.z(0), 120.0f) << "the northbound car went on";
    EXPECT_GT(s.cars[1]->object().position().x, 20.0f) << "the eastbound car went on";
}

}  // namespace
