// The bus's red-light probe driven up to a stop line: what it writes for each lamp, once per
// sighting, and that anything other than a stop line leaves it silent with its flags as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene_names.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "signal_test_scene.h"
#include "support/one_scene_engine.h"
#include "traffic/checkSignalForPlayer.h"

namespace {

using game::checkSignalForPlayer;

constexpr float kLineZ = 60.0f;

struct ProbeScene : testsupport::OneSceneEngine {
    checkSignalForPlayer* probe = nullptr;
    engine::SceneObject* group = nullptr;

    // A probe at the origin looking along +z (reaches 40 and 8), a light group whose stop line
    // lies across the road at z = 60 and, if asked, a wall across it at `wallZ`.
    explicit ProbeScene(size_t litLamp, float wallZ = 0.0f) {
        loadScene([this, litLamp, wallZ](engine::SceneObject& root) {
            group = &traffictest::addLightGroup(root, "group 0");
            group->child(litLamp).setActive(true);
            engine::SceneObject& line = group->createChild("StopLine");
            line.setTag(game::names::tag::stopLine);
            line.setPosition({0, 0, kLineZ});
            line.addComponent<engine::BoxCollider>(glm::vec3(7, 3, 0.5f), glm::vec3(0, 1.5f, 0), true);
            if (wallZ > 0.0f) {
                engine::SceneObject& wall = root.createChild("wall");
                wall.setPosition({0, 0, wallZ});
                wall.addComponent<engine::BoxCollider>(glm::vec3(20, 4, 1), glm::vec3(0, 2, 0));
            }
            engine::SceneObject& bus = root.createChild("probe");
            bus.setPosition({0, 1, 0});
            probe = &bus.addComponent<checkSignalForPlayer>();
            probe->distance = 40.0f;
            probe->distance1 = 8.0f;
        });
    }
    // One frame with the probe at z; the lines it wrote.
    std::vector<std::string> frameAt(float z) {
        probe->object().setPosition({0, 1, z});
        engine::LogCapture capture;
        frames(1);
        return capture.lines();
    }
    // Drives past the line a metre a frame and gives every line but "chalta reh".
    std::vector<std::string> drivePast() {
        std::vector<std::string> said;
        for (float z = 0.0f; z <= kLineZ + 10.0f; z += 1.0f)
            for (const std::string& l : frameAt(z))
                if (l != "chalta reh") said.push_back(l);
        return said;
    }
};

using Lines = std::vector<std::string>;

TEST(RedLightProbe, ReportsEachLampOncePerSightingFarThenNear) {
    struct Case {
        size_t lamp;
        Lines said;
    };
    const Case cases[] = {
        {0, {"stop now", "ruk jao", "gameover"}},
        {1, {"stop now", "ready to go", "gameover not"}},
        {2, {"stop now", "gooooooooo", "gameover not"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lamp);
        ProbeScene s(c.lamp);
        EXPECT_EQ(s.drivePast(), c.said);
    }
}

TEST(RedLightProbe, ARedLightFrameByFrame) {
    ProbeScene s(0);
    auto frameAt = [&s](float z) { return s.frameAt(z); };
    checkSignalForPlayer* probe = s.probe;
    EXPECT_EQ(frameAt(0.0f), (Lines{"chalta reh", "chalta reh"})) << "nothing within either reach";
    EXPECT_EQ(frameAt(kLineZ - 39.0f), (Lines{"stop now", "ruk jao"}));
    EXPECT_TRUE(probe->detctSignal);
    EXPECT_EQ(frameAt(kLineZ - 20.0f), Lines{}) << "seen already; the near ray holds its peace meanwhile";
    EXPECT_EQ(frameAt(kLineZ - 7.0f), Lines{"gameover"});
    EXPECT_EQ(frameAt(kLineZ - 3.0f), Lines{});
    EXPECT_EQ(frameAt(kLineZ + 2.0f), (Lines{"chalta reh", "chalta reh"})) << "past the line both flags clear";
    EXPECT_FALSE(probe->detctSignal);
    EXPECT_FALSE(probe->detctSignal1);
    // Backing up to the same line is a new sighting.
    EXPECT_EQ(frameAt(kLineZ - 30.0f), (Lines{"stop now", "ruk jao"}));
}

TEST(RedLightProbe, AnythingButAStopLineWritesNothingAndKeepsTheFlags) {
    ProbeScene s(0, 5.0f);  // a wall 5 m ahead, within both reaches
    auto frameAt = [&s](float z) { return s.frameAt(z); };
    checkSignalForPlayer* probe = s.probe;
    probe->detctSignal = true;
    probe->detctSignal1 = true;
    EXPECT_EQ(frameAt(0.0f), Lines{});
    EXPECT_TRUE(probe->detctSignal);
    EXPECT_TRUE(probe->detctSignal1);
    probe->detctSignal = probe->detctSignal1 = false;
    EXPECT_EQ(frameAt(0.0f), Lines{});
    EXPECT_FALSE(probe->detctSignal);
    EXPECT_FALSE(probe->detctSignal1);
}

}  // namespace
