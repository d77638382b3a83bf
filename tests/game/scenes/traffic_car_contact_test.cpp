// A bus driven into a traffic car, as a player may: the car's solid is a wall the bus is stopped
// by, never a ramp it climbs, the bus stays on its wheels and drives away, and the car's contact
// volume reports the touch to the bus, where the stop rules answer it.
#include <gtest/gtest.h>

#include <memory>

#include "core/scene_names.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "platform/vehicle/vehicle_fixture.h"
#include "scenes/spawn_bus.h"
#include "scenes/spawn_traffic_car.h"
#include "support/frame_hook.h"
#include "vehicle/vehicle_controller.h"
#include "waypoints/path.h"
#include "waypoints/path_mover.h"

namespace {

// Counts the steps in which something tagged "trafic" touches the bus.
class TrafficTouch : public engine::Component {
public:
    int steps = 0;
    void onTriggerStay(engine::Collider& other) override {
        if (other.bodyObject().compareTag(game::names::tag::trafficCar)) ++steps;
    }
};

struct CarSideOn : testsupport::OneSceneEngine {
    game::BusParts bus;
    game::TrafficCarParts car;
    TrafficTouch* touch = nullptr;
    float throttle = 0.0f;

    explicit CarSideOn(size_t vehicle) {
        loadScene([&](engine::SceneObject& root) {
            root.createChild("Ground").addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400), glm::vec3(0, -0.5f, 0));
            // A car standing across the bus's way, its side to the bus's nose 30 m ahead.
            auto path = std::make_shared<engine::waypoints::Path>(std::vector<glm::vec3>{{-50, 0, 40}, {50, 0, 40}});
            car = game::spawnTrafficCar(root, {.path = path, .startDistance = 50.0f, .speed = 0.0f});
            const auto& d = vehicle_test::buses().at(vehicle);
            bus = game::spawnBus(root, {.vehicle = d, .tag = game::names::tag::player, .position = {0, 0, 40 - 30 - d.size.z * 0.5f}});
            touch = &bus.root->addComponent<TrafficTouch>();
            auto& driver = root.createChild("Driver").addComponent<testsupport::FrameHook>();
            driver.onUpdate = [this] { bus.controller->setInputs(0.0f, throttle, 0.0f, 0.0f); };
        });
    }
};

class IntoACarsSide : public ::testing::TestWithParam<size_t> {};

TEST_P(IntoACarsSide, AtThirtyTheBusStaysOnItsWheelsAndDrivesAway) {
    CarSideOn s(GetParam());
    s.frames(60);  // settle on the wheels
    // Up to 30 km/h, then held there until it meets the car.
    float fastest = 0.0f;
    for (int f = 0; f < 60 * 20 && s.touch->steps == 0; ++f) {
        const float kmh = s.bus.controller->speedKmh();
        s.throttle = kmh < 30.0f ? 1.0f : 0.3f;
        fastest = std::max(fastest, kmh);
        s.frames(1);
    }
    ASSERT_GT(s.touch->steps, 0) << "the bus never reached the car";
    EXPECT_GE(fastest, 28.0f);
    // Pushing on into it for two seconds more.
    float highest = 0.0f, leastUp = 1.0f;
    for (int f = 0; f < 120; ++f) {
        s.frames(1);
        highest = std::max(highest, s.bus.root->position().y);
        leastUp = std::min(leastUp, s.bus.root->up().y);
    }
    EXPECT_LT(highest, 0.3f) << "the bus climbed the car";
    EXPECT_GT(leastUp, 0.95f) << "the bus tipped";
    EXPECT_NEAR(s.car.root->position().z, 40.0f, 0.01f) << "nothing pushes a traffic car";
    // And away: reversing takes it back off the car.
    const float against = s.bus.root->position().z;
    s.throttle = -1.0f;  // the pedal held back: reverse
    s.seconds(4.0);
    EXPECT_LT(s.bus.root->position().z, against - 3.0f);
    EXPECT_LT(s.bus.root->position().y, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Buses, IntoACarsSide, ::testing::Values(0u, 3u, 4u));

}  // namespace
