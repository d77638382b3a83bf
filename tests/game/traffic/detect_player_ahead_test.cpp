// A traffic car's three rays against the player's vehicle and a building: which ray decides, the
// one-frame hold and the speed it leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "core/scene_names.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "support/one_scene_engine.h"
#include "traffic/DetectPlayerAhead.h"
#include "waypoints/path_mover.h"

namespace {

using game::DetectPlayerAhead;

constexpr float kNose = 2.2f;      // the car's front, where its rays start
constexpr float kRayX = 0.8f;      // the left and right rays, either side of the middle
constexpr float kNormal = 8.0f;    // the car's own path speed

// What stands in front of the car: a box of the player's vehicle or a building, `gap` ahead of
// the car's nose, its middle `x` to the car's right.
struct Thing {
    bool player = false;
    float gap = 0.0f;
    float x = 0.0f;
    float width = 0.6f;
};

struct CarScene : testsupport::OneSceneEngine {
    DetectPlayerAhead* eyes = nullptr;
    engine::waypoints::PathMover* mover = nullptr;

    explicit CarScene(std::vector<Thing> ahead) {
        loadScene([this, ahead](engine::SceneObject& root) {
            engine::SceneObject& car = root.createChild("car");
            car.setTag(game::names::tag::trafficCar);
            car.addComponent<engine::RigidBody>(1200.0f, true);
            car.addComponent<engine::BoxCollider>(glm::vec3(1.8f, 1.5f, 4.2f), glm::vec3(0, 0.95f, 0));
            mover = &car.addComponent<engine::waypoints::PathMover>();  // no path: it stays put
            mover->changeSpeed(kNormal);
            eyes = &car.addComponent<DetectPlayerAhead>();
            auto origin = [&car](const char* name, float x) {
                engine::SceneObject& o = car.createChild(name);
                o.setLocalPosition({x, 0.7f, kNose + 0.05f});
                return &o;
            };
            eyes->left = origin("left", -kRayX);
            eyes->right = origin("right", kRayX);
            eyes->center = origin("center", 0.0f);
            for (const Thing& t : ahead) {
                engine::SceneObject& o = root.createChild(t.player ? "bus" : "building");
                o.setPosition({t.x, 0, kNose + 0.05f + t.gap + 2.0f});
                if (t.player) {
                    // The tag is on the vehicle as a whole; the ray meets a volume of a child.
                    o.setTag(game::names::tag::player);
                    o.addComponent<engine::RigidBody>(12000.0f, true);
                    o.createChild("body").addComponent<engine::BoxCollider>(glm::vec3(t.width, 3, 4), glm::vec3(0, 1.5f, 0));
                } else {
                    o.addComponent<engine::BoxCollider>(glm::vec3(t.width, 8, 4), glm::vec3(0, 4, 0));
                }
            }
        });
    }
    // The path speed after each of `n` frames.
    std::vector<float> speeds(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            out.push_back(mover->agent().speed);
        }
        return out;
    }
};

using Speeds = std::vector<float>;

TEST(DetectPlayerAhead, ThePlayerInReachHoldsTheCarEveryOtherFrame) {
    struct Case {
        const char* what;
        std::vector<Thing> ahead;
        Speeds speeds;
    };
    const Case cases[] = {
        {"player 9 ahead on the centre ray", {{true, 9.0f, 0.0f, 2.5f}}, {0, kNormal, 0, kNormal}},
        {"player 11 ahead", {{true, 11.0f, 0.0f, 2.5f}}, {kNormal, kNormal, kNormal, kNormal}},
        {"player on the left ray only", {{true, 5.0f, -kRayX}}, {0, kNormal, 0, kNormal}},
        {"player on the right ray only", {{true, 5.0f, kRayX}}, {0, kNormal, 0, kNormal}},
        {"a building on the centre ray hides the player on the left",
         {{false, 6.0f, 0.0f}, {true, 3.0f, -kRayX}}, {kNormal, kNormal, kNormal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarScene s(c.ahead);
        EXPECT_EQ(s.speeds(static_cast<int>(c.speeds.size())), c.speeds);
    }
}

TEST(DetectPlayerAhead, TheFrameAfterAHoldSaysWhatItWasAndRestoresTheNormalSpeed) {
    CarScene s({{true, 9.0f, 0.0f, 2.5f}});
    engine::LogCapture log;
    s.frames(1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(s.eyes->playerdetected);
    s.frames(1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"speeeeed : 0"});
    EXPECT_FALSE(s.eyes->playerdetected);
}

// After a contact the stop zones leave a car at path speed 5: it keeps that with nothing ahead,
// and gets its own speed back from the first ray that meets something else.
TEST(DetectPlayerAhead, SpeedFiveAfterAContactLastsUntilARayMeetsSomething) {
    CarScene open({});
    open.frames(1);
    open.mover->changeSpeed(5.0f);
    EXPECT_EQ(open.speeds(30), Speeds(30, 5.0f));

    CarScene walled({{false, 6.0f, 0.0f}});
    walled.frames(1);
    walled.mover->changeSpeed(5.0f);
    EXPECT_EQ(walled.speeds(1), Speeds{kNormal});
}

}  // namespace
