// The sandbox headless: the spawned bus carries every child the game's components look for, the
// wall round the town holds a bus driven at it, and Return rights the bus on the nearest road.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/game_content.h"
#include "engine/input.h"
#include "engine/physics/rigid_body.h"
#include "scenes/sandbox_scene.h"
#include "scenes/town_grid.h"
#include "support/one_scene_engine.h"
#include "vehicle/vehicle_audio.h"
#include "vehicle/vehicle_controller.h"

using engine::SceneObject;

namespace {

// Holds keys and axes the way a keyboard would, from the start of each frame.
struct Controls : engine::EngineSystem {
    float throttle = 0.0f;
    bool reset = false;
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
    game::TownGridLayout layout;  // the sandbox's own
    std::vector<float> streets;

    void SetUp() override {
        engine.addSystem(&controls);
        loadScene([this](SceneObject& root) { game::buildSandboxScene(root, content); });
        bus = engine.findByName("Bus");
        ASSERT_NE(bus, nullptr);
        car = bus->getComponent<engine::vehicle::VehicleController>();
        game::layOutTownGrid(layout, &streets);
        frames(30);  // settled on its wheels
    }
    void TearDown() override { engine.removeSystem(&controls); }

    // Puts the bus somewhere at once, as a developer dragging it would.
    void teleport(glm::vec3 at, float headingDegrees, bool upsideDown = false) {
        glm::quat r = glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0));
        if (upsideDown) r = r * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
        bus->setPosition(at);
        bus->setRotation(r);
        car->body()->setVelocity(glm::vec3(0.0f));
        car->body()->setAngularVelocity(glm::vec3(0.0f));
    }
    void pressReset() {
        controls.reset = true;
        frames(1);
        controls.reset = false;
    }
    // How far the bus stands from the nearest street centre line, across that street.
    float offRoad(glm::vec3 p) const {
        float best = 1e9f;
        for (float s : streets) best = std::min({best, std::abs(p.x - s), std::abs(p.z - s)});
        return best;
    }
};

}  // namespace

TEST_F(Sandbox, TheSpawnedBusCarriesTheChildrenTheGameLooksFor) {
    EXPECT_EQ(bus->tag(), "Player");
    EXPECT_NE(bus->getComponent<engine::RigidBody>(), nullptr);
    EXPECT_NE(bus->getComponent<engine::vehicle::VehicleAudio>(), nullptr);
    ASSERT_NE(bus->findChild("Audio"), nullptr);
    ASSERT_NE(bus->findChild("body"), nullptr);
    ASSERT_NE(bus->findChild("backlights"), nullptr);
    const SceneObject* campos = bus->findChild("campos");
    ASSERT_NE(campos, nullptr);
    EXPECT_GE(campos->childCount(), 5u);
    const SceneObject* signals = bus->findChild("carsignals");
    ASSERT_NE(signals, nullptr);
    ASSERT_EQ(signals->childCount(), 2u);
    EXPECT_EQ(signals->child(0).name(), "right");
    EXPECT_EQ(signals->child(1).name(), "left");
    const SceneObject* door = bus->findChild("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag(), "door");
    EXPECT_GT(door->localPosition().x, 0.0f) << "the door faces the kerb, on the right";
    const SceneObject* riders = bus->findChild("Passenger");
    ASSERT_NE(riders, nullptr);
    EXPECT_EQ(riders->childCount(), 0u);
}

TEST_F(Sandbox, TheWallRoundTheTownHoldsABusDrivenAtIt) {
    const float edge = layout.groundSize * 0.5f + layout.street * 0.5f;  // the outer streets' far side
    struct Case {
        const char* what;
        glm::vec3 start;
        float heading;
        glm::vec3 outward;
    };
    const Case cases[] = {
        {"east, along a street", {edge - 60.0f, 0.1f, streets.at(4)}, 90.0f, {1, 0, 0}},
        {"south, along a street", {streets.at(2), 0.1f, -edge + 60.0f}, 180.0f, {0, 0, -1}},
        {"north-east, across the last block", {edge - 40.0f, 0.1f, edge - 5.0f}, 30.0f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        teleport(c.start, c.heading);
        car->resetVehicle();
        controls.throttle = 1.0f;
        float furthest = -1e9f, lowest = 1e9f;
        for (int i = 0; i < 20 * 60; ++i) {
            frames(1);
            furthest = std::max(furthest, glm::dot(bus->position(), c.outward));
            lowest = std::min(lowest, bus->position().y);
        }
        controls.throttle = 0.0f;
        EXPECT_LT(furthest, edge) << c.what << ": the bus stays inside the wall";
        EXPECT_GT(lowest, -0.5f) << c.what << ": and on the ground";
    }
}

TEST_F(Sandbox, ResetRightsTheBusOnTheNearestRoadWithItsWheelsDown) {
    const float edge = layout.groundSize * 0.5f;
    struct Case {
        const char* what;
        glm::vec3 at;
        bool upsideDown;
    };
    const Case cases[] = {
        {"upside down over a block", {(streets[2] + streets[3]) * 0.5f, 40.0f, (streets[5] + streets[6]) * 0.5f}, true},
        {"falling outside the town", {edge + 60.0f, -5.0f, streets[3] + 11.0f}, false},
        {"on the grass of a block", {streets[1] + 12.0f, 1.5f, streets[1] + 25.0f}, false},
    };
    for (const Case& c : cases) {
        teleport(c.at, 37.0f, c.upsideDown);
        frames(3);
        pressReset();
        frames(90);
        const glm::vec3 p = bus->position();
        EXPECT_LT(offRoad(p), 0.5f) << c.what << ": on a street's centre line";
        EXPECT_LE(std::abs(p.x), edge + 0.5f) << c.what;
        EXPECT_LE(std::abs(p.z), edge + 0.5f) << c.what;
        EXPECT_NEAR(p.y, 0.0f, 0.3f) << c.what << ": on the ground, not in mid-air";
        EXPECT_GT(bus->up().y, 0.99f) << c.what << ": upright";
        EXPECT_EQ(car->wheelsOnGround(), static_cast<int>(2 * car->description().axles.size())) << c.what;
    }
}
