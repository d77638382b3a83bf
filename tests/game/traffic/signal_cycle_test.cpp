// The intersection controller's cycles against their tables: lamps over time at three-way and
// four-way intersections, a pause in the middle of a phase, a fourth group a three-way leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "signal_test_scene.h"
#include "support/one_scene_engine.h"
#include "traffic/ChowkSignalManager.h"

namespace {

using game::ChowkSignalManager;
using traffictest::addLightGroup;
using traffictest::litLamp;

// Quarter-second frames are exact in binary, so phase ends fall on frame boundaries.
constexpr double kStep = 0.25;

struct Intersection : ::testing::Test, testsupport::OneSceneEngine {
    ChowkSignalManager* lights = nullptr;
    engine::SceneObject* root = nullptr;
    double now = 0.0;  // game seconds since the scene started

    void build(int type, int groups) {
        loadScene([this, type, groups](engine::SceneObject& scene) {
            root = &scene.createChild("Chowk");
            for (int g = 0; g < groups; ++g) addLightGroup(*root, "group " + std::to_string(g));
            lights = &root->addComponent<ChowkSignalManager>();
            lights->signalChowkType = type;
            lights->greenLightDelay = 10.0f;
            lights->YellowLightDelay = 2.0f;
            lights->RedLightDelay = 8.0f;
        });
        frames(1, kStep);  // the frame the cycle starts in is time 0
    }
    void runTo(double t) {
        while (now + 1e-9 < t) {
            frames(1, kStep);
            now += kStep;
        }
    }
    std::string lamps() {
        std::string s;
        for (size_t g = 0; g < root->childCount(); ++g) s += litLamp(root->child(g));
        return s;
    }
};

struct Moment {
    double t;
    const char* lamps;  // group 0 first
};

TEST_F(Intersection, ThreeWayCycleFollowsItsTable) {
    build(3, 3);
    EXPECT_FLOAT_EQ(lights->cycleLength(), 34.0f);
    // Each boundary checked a frame before and at it: group 0 green 0-10, yellow 10-12, red 12-32,
    // yellow 32-34; group 1 yellow 10-12, green 12-20, yellow 20-22, red until 44.
    const Moment table[] = {
        {0.0, "GRR"},   {9.75, "GRR"},  {10.0, "YYR"},  {11.75, "YYR"}, {12.0, "RGR"},  {19.75, "RGR"},
        {20.0, "RYY"},  {21.75, "RYY"}, {22.0, "RRG"},  {31.75, "RRG"}, {32.0, "YRY"},  {33.75, "YRY"},
        {34.0, "GRR"},  {43.75, "GRR"}, {44.0, "YYR"},  {68.0, "GRR"},
    };
    for (const Moment& m : table) {
        runTo(m.t);
        EXPECT_EQ(lamps(), m.lamps) << "at " << m.t << " s";
    }
}

TEST_F(Intersection, FourWayCycleLasts44Seconds) {
    build(4, 4);
    EXPECT_FLOAT_EQ(lights->cycleLength(), 44.0f);
    const Moment table[] = {
        {0.0, "GRRR"},  {10.0, "YYRR"}, {12.0, "RGRR"}, {20.0, "RYYR"}, {22.0, "RRGR"},  {31.75, "RRGR"},
        {32.0, "RRYY"}, {33.75, "RRYY"}, {34.0, "RRRG"}, {41.75, "RRRG"}, {42.0, "YRRY"}, {43.75, "YRRY"},
        {44.0, "GRRR"}, {54.0, "YYRR"}, {88.0, "GRRR"},
    };
    for (const Moment& m : table) {
        runTo(m.t);
        EXPECT_EQ(lamps(), m.lamps) << "at " << m.t << " s";
    }
}

TEST_F(Intersection, APauseNeitherShortensNorSkipsThePhase) {
    build(3, 3);
    runTo(6.0);
    engine.time().timeScale = 0.0f;
    frames(400, kStep);  // 100 s with the game paused
    EXPECT_EQ(lamps(), "GRR");
    engine.time().timeScale = 1.0f;
    runTo(9.75);
    EXPECT_EQ(lamps(), "GRR") << "the green still has its last 4 s";
    runTo(10.0);
    EXPECT_EQ(lamps(), "YYR");
}

TEST_F(Intersection, ThreeWayControllerLeavesAFourthGroupAlone) {
    build(3, 4);
    engine::SceneObject& fourth = root->child(3);
    fourth.child(1).setActive(true);
    fourth.child(2).setActive(true);  // whatever it shows, even two lamps at once
    for (double t = 0.0; t <= 70.0; t += 0.5) {
        runTo(t);
        ASSERT_EQ(lamps().substr(3), "*") << "at " << t << " s";
        ASSERT_FALSE(fourth.child(0).activeSelf());
    }
}

TEST_F(Intersection, ATypeChangedMidCycleTakesEffectAtTheNextCycle) {
    build(3, 4);
    runTo(5.0);
    lights->signalChowkType = 4;
    runTo(32.0);
    EXPECT_EQ(lamps().substr(0, 3), "YRY") << "this cycle stays three-way";
    runTo(34.0 + 34.0);
    EXPECT_EQ(lamps(), "RRRG") << "the next one is four-way";
}

}  // namespace
