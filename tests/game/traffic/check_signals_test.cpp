// A traffic car's red-light watch: the shared flag goes up at a red, is looked at again every half
// second of game time and comes down at the first look that finds the red out; a car's start
// clears it.
#include <gtest/gtest.h>

#include "signal_test_scene.h"
#include "support/one_scene_engine.h"
#include "traffic/checkSignals.h"

namespace {

using game::checkSignals;
constexpr double kStep = 0.125;  // exact in binary: half-second looks fall on frames

struct WatchScene : testsupport::OneSceneEngine {
    engine::SceneObject* group = nullptr;
    checkSignals* watch = nullptr;
    WatchScene() {
        checkSignals::StopAtSignal = true;  // left over from elsewhere: the car's start clears it
        loadScene([this](engine::SceneObject& root) {
            group = &traffictest::addLightGroup(root, "group");
            watch = &root.createChild("car").addComponent<checkSignals>();
        });
        frames(1, kStep);
    }
};

TEST(CheckSignals, TheFlagFollowsTheRedAtHalfSecondLooks) {
    WatchScene s;
    EXPECT_FALSE(checkSignals::StopAtSignal);
    s.watch->CheckSig(*s.group);
    EXPECT_FALSE(checkSignals::StopAtSignal) << "not red: nothing";

    s.group->child(0).setActive(true);
    s.watch->CheckSig(*s.group);
    EXPECT_TRUE(checkSignals::StopAtSignal);
    s.frames(8, kStep);  // a second: two looks, still red
    EXPECT_TRUE(checkSignals::StopAtSignal);
    s.group->child(0).setActive(false);
    s.frames(3, kStep);
    EXPECT_TRUE(checkSignals::StopAtSignal) << "not looked again yet";
    s.frames(1, kStep);
    EXPECT_FALSE(checkSignals::StopAtSignal) << "the next look finds the red out";
    s.group->child(0).setActive(true);
    s.frames(8, kStep);
    EXPECT_FALSE(checkSignals::StopAtSignal) << "the watch has ended";
}

}  // namespace
