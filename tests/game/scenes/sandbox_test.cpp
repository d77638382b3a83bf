// The sandbox headless: the spawned bus carries every child the game's components look for, the
// town's edge holds a bus driven at it, and Return rights the bus on the nearest lane.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/game_content.h"
#include "core/scene_names.h"
#include "engine/input.h"
#include "engine/physics/rigid_body.h"
#include "scenes/sandbox_scene.h"
#include "content/street_graph.h"
#include "support/one_scene_engine.h"
#include "vehicle/vehicle_audio.h"
#include "vehicle/vehicle_controller.h"

using engine::SceneObject;

namespace {

// Holds keys and axes the way a keyboard would, from the start of each frame.
struct Controls : engine::EngineSystem {
    float throttle = 0.0f;
    bool reset = false;
    // Both values are written in every frame, including 0 and false, so letting go of a control
    // reaches the engine just as pressing it does.
    void pollInput(engine::Input& in) override {
        in.setAxis(engine::axes::throttle, throttle);
        in.setKey(engine::Key::Return, reset);
    }
};

struct Sandbox : ::testing::Test, testsupport::OneSceneEngine {
    Controls controls;
    SceneObject* bus = nullptr;
    engine::vehicle::VehicleController* car = nullptr;
    game::content::GameContent content = game::content::loadGameContent(std::string(BUSGAME_SOURCE_DIR) + "/data");
    // The graph is built from the content's town, so it must stay declared after the content,
    // because members are initialised in the order of their declaration.
    game::content::StreetGraph graph{content.town};

    void SetUp() override {
        engine.addSystem(&controls);
        loadScene([this](SceneObject& root) { game::buildSandboxScene(root, content); });
        bus = engine.findByName("Bus");
        // A fatal failure here ends the setup and keeps the test body from running, so the tests
        // can use the bus without checking it.
        ASSERT_NE(bus, nullptr);
        car = bus->getComponent<engine::vehicle::VehicleController>();
        frames(30);  // settled on its wheels
    }
    // The engine lives in a base class and is destroyed after the controls, so their pointer has
    // to be taken out while they still exist.
    void TearDown() override { engine.removeSystem(&controls); }

    // Puts the bus somewhere at once, as a developer dragging it would.
    void teleport(glm::vec3 at, float headingDegrees, bool upsideDown = false) {
        glm::quat r = glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0));
        // The half turn is multiplied on the right, so it rolls the bus about its own long axis
        // and leaves the heading as it was.
        if (upsideDown) r = r * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
        bus->setPosition(at);
        bus->setRotation(r);
        // Without clearing the speeds, the bus would carry its motion from the previous case into
        // the new place.
        car->body()->setVelocity(glm::vec3(0.0f));
        car->body()->setAngularVelocity(glm::vec3(0.0f));
    }
    // The key is down for exactly one frame. The release reaches the engine with the next frame
    // that is run.
    void pressReset() {
        controls.reset = true;
        frames(1);
        controls.reset = false;
    }
    // How far the bus stands from the middle of the nearest lane.
    float offLane(glm::vec3 p) const {
        // Height is left out, so a bus high above a lane still counts as being on it. Tests that
        // care about height check it separately.
        const glm::vec3 lane = graph.nearestRoadPoint(p).position;
        return std::hypot(p.x - lane.x, p.z - lane.z);
    }
};

}  // namespace

TEST_F(Sandbox, TheSpawnedBusCarriesTheChildrenTheGameLooksFor) {
    EXPECT_EQ(bus->tag(), "Player");
    EXPECT_NE(bus->getComponent<engine::RigidBody>(), nullptr);
    EXPECT_NE(bus->getComponent<engine::vehicle::VehicleAudio>(), nullptr);
    ASSERT_NE(bus->findChild(game::names::child::extraAudio), nullptr);
    ASSERT_NE(bus->findChild("body"), nullptr);
    ASSERT_NE(bus->findChild(game::names::child::brakeLights), nullptr);
    const SceneObject* campos = bus->findChild(game::names::child::cameraAnchors);
    ASSERT_NE(campos, nullptr);
    EXPECT_GE(campos->childCount(), 5u);
    const SceneObject* signals = bus->findChild(game::names::child::indicators);
    ASSERT_NE(signals, nullptr);
    ASSERT_EQ(signals->childCount(), 2u);
    // The order of the two indicator children is fixed as right and then left, so they can be
    // addressed by index.
    EXPECT_EQ(signals->child(0).name(), "right");
    EXPECT_EQ(signals->child(1).name(), "left");
    const SceneObject* door = bus->findChild(game::names::child::door);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag(), "door");
    EXPECT_GT(door->localPosition().x, 0.0f) << "the door faces the kerb, on the right";
    const SceneObject* riders = bus->findChild(game::names::child::riders);
    ASSERT_NE(riders, nullptr);
    EXPECT_EQ(riders->childCount(), 0u);
}

TEST_F(Sandbox, TheBusStartsAtTheTownsSpawnPointOnItsLane) {
    const game::content::RoadPoint spawn = graph.spawnPoint();
    EXPECT_LT(offLane(bus->position()), 0.3f);
    EXPECT_LT(std::hypot(bus->position().x - spawn.position.x, bus->position().z - spawn.position.z), 0.5f);
    // A dot product above 0.99 allows a deviation of about 8 degrees.
    EXPECT_GT(glm::dot(bus->forward(), spawn.heading), 0.99f) << "facing the way its lane runs";
}

TEST_F(Sandbox, TheTownsEdgeHoldsABusDrivenAtIt) {
    // The edge is the box around the streets, widened by the town's margin. In these two-part
    // vectors y stands for the world's z.
    const glm::vec2 lo = graph.boundsMin() - glm::vec2(content.town.edgeMargin);
    const glm::vec2 hi = graph.boundsMax() + glm::vec2(content.town.edgeMargin);
    struct Case {
        const char* what;
        glm::vec3 start;
        float heading;
        glm::vec3 outward;
        float edge;
    };
    const Case cases[] = {
        {"east, across the grass", {hi.x - 50.0f, 0.1f, 0.0f}, 90.0f, {1, 0, 0}, hi.x},
        {"south, aslant", {0.0f, 0.1f, lo.y + 45.0f}, 200.0f, {0, 0, -1}, -lo.y},
    };
    // Progress is measured along the outward direction. For the south that is -z, so the limit is
    // the negated lower bound: with a bound of -200, a bus at z = -190 has come 190 out of 200. A
    // heading of 200 degrees meets that edge 20 degrees off the straight line.
    for (const Case& c : cases) {
        teleport(c.start, c.heading);
        car->resetVehicle();
        controls.throttle = 1.0f;
        float furthest = -1e9f, lowest = 1e9f;
        for (int i = 0; i < 15 * 60; ++i) {
            frames(1);
            // The furthest and lowest points are kept over all 900 frames, so a bus that breaks
            // through and comes back, or drops for a moment, still fails.
            furthest = std::max(furthest, glm::dot(bus->position(), c.outward));
            lowest = std::min(lowest, bus->position().y);
        }
        controls.throttle = 0.0f;
        EXPECT_LT(furthest, c.edge) << c.what << ": the bus stays inside the edge";
        EXPECT_GT(lowest, -0.5f) << c.what << ": and on the ground";
    }
}

TEST_F(Sandbox, ResetRightsTheBusOnTheNearestLaneWithItsWheelsDown) {
    const glm::vec2 hi = graph.boundsMax() + glm::vec2(content.town.edgeMargin);
    struct Case {
        const char* what;
        glm::vec3 at;
        bool upsideDown;
    };
    const Case cases[] = {
        {"upside down over the park", {-60.0f, 30.0f, -10.0f}, true},
        {"falling outside the town", {hi.x + 60.0f, -5.0f, 20.0f}, false},
        {"on a pavement", {graph.pointAt(0, 50.0f, graph.halfRoad(0) + 1.5f).x, 1.5f, graph.pointAt(0, 50.0f, graph.halfRoad(0) + 1.5f).y}, false},
    };
    for (const Case& c : cases) {
        teleport(c.at, 37.0f, c.upsideDown);
        frames(3);
        pressReset();
        // A second and a half lets the bus settle after the reset, so the checks see its resting
        // place and not the moment of the move.
        frames(90);
        const glm::vec3 p = bus->position();
        const game::content::RoadPoint lane = graph.nearestRoadPoint(p);
        EXPECT_LT(offLane(p), 0.5f) << c.what << ": in the middle of a lane";
        EXPECT_GT(glm::dot(bus->forward(), lane.heading), 0.95f) << c.what << ": facing the way the lane runs";
        EXPECT_NEAR(p.y, 0.0f, 0.3f) << c.what << ": on the ground, not in mid-air";
        EXPECT_GT(bus->up().y, 0.99f) << c.what << ": upright";
        // Each axle has two wheels, so a bus with two axles must have 4 on the ground. This
        // catches a bus that is upright but hangs on a kerb.
        EXPECT_EQ(car->wheelsOnGround(), static_cast<int>(2 * car->description().axles.size())) << c.what;
    }
}
