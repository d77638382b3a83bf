// Cutscene: plays its timeline on the target in scaled time, ends early by jumping to the last
// key, and calls back exactly once per run however the run ends.
#include <gtest/gtest.h>

#include "cutscene/cutscene.h"
#include "engine/engine.h"
#include "support/one_scene_engine.h"

using engine::Engine;
using engine::SceneObject;
using engine::cutscene::CameraTimeline;
using engine::cutscene::Cutscene;

namespace {
constexpr double kFrame = 1.0 / 64.0;  // exact in binary: 64 frames are exactly one second

struct CutsceneScene : testsupport::OneSceneEngine {
    Cutscene* cut = nullptr;
    SceneObject* camera = nullptr;
    int finished = 0;
    engine::Subscription onFinished;

    CutsceneScene() {
        loadScene([&](SceneObject& root) {
            camera = &root.createChild("camera");
            cut = &root.createChild("intro").addComponent<Cutscene>();
            cut->setTarget(camera);
            cut->setTimeline(CameraTimeline({{0.0f, {0, 10, -30}, {1, 0, 0, 0}},
                                             {1.0f, {0, 6, -10}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0))},
                                             {2.0f, {8, 3, 0}, glm::angleAxis(1.5f, glm::vec3(0, 1, 0))}}));
            onFinished = cut->finished.subscribe([&] { ++finished; });
        });
    }
    void frames(int n) { OneSceneEngine::frames(n, kFrame); }
    glm::vec3 at() const { return camera->position(); }
};

}  // namespace

TEST(Cutscene, PlaysOutInTimeAndCallsBackOnce) {
    CutsceneScene s;
    s.frames(3);
    EXPECT_FALSE(s.cut->isPlaying());
    s.cut->play();
    EXPECT_TRUE(s.cut->isPlaying());
    EXPECT_EQ(s.at(), glm::vec3(0, 10, -30));  // the first key at once
    s.frames(64);
    EXPECT_NEAR(glm::distance(s.at(), glm::vec3(0, 6, -10)), 0.0f, 1e-4f);
    s.frames(63);
    EXPECT_TRUE(s.cut->isPlaying());
    EXPECT_EQ(s.finished, 0);
    s.frames(1);  // two seconds: the last key
    EXPECT_FALSE(s.cut->isPlaying());
    EXPECT_EQ(s.finished, 1);
    EXPECT_NEAR(glm::distance(s.at(), glm::vec3(8, 3, 0)), 0.0f, 1e-4f);
    s.frames(100);
    s.cut->end();  // ending a finished run calls nothing
    EXPECT_EQ(s.finished, 1);
}

TEST(Cutscene, EndingEarlyJumpsToTheLastKeyAndCallsBackOnce) {
    CutsceneScene s;
    s.cut->play();
    s.frames(20);
    s.cut->end();
    EXPECT_FALSE(s.cut->isPlaying());
    EXPECT_EQ(s.finished, 1);
    EXPECT_EQ(s.at(), glm::vec3(8, 3, 0));
    EXPECT_NEAR(std::abs(glm::dot(s.camera->rotation(), glm::angleAxis(1.5f, glm::vec3(0, 1, 0)))), 1.0f, 1e-5f);
    s.cut->end();
    s.frames(200);
    EXPECT_EQ(s.finished, 1);
    EXPECT_EQ(s.at(), glm::vec3(8, 3, 0));  // a finished run no longer moves the camera
}

TEST(Cutscene, RunsInScaledTime) {
    CutsceneScene s;
    s.cut->play();
    s.frames(32);
    const glm::vec3 held = s.at();
    s.engine.time().timeScale = 0.0f;
    s.frames(500);
    EXPECT_EQ(s.at(), held);
    EXPECT_TRUE(s.cut->isPlaying());
    s.engine.time().timeScale = 2.0f;
    s.frames(48);  // 1.5 s of game time to go
    EXPECT_EQ(s.finished, 1);
}

TEST(Cutscene, CanBePlayedAgainAndCallsBackOncePerRun) {
    CutsceneScene s;
    // A listener of the first run starts the second, as a looping intro would.
    int runs = 0;
    s.onFinished = s.cut->finished.subscribe([&] {
        if (++runs == 1) s.cut->play();
    });
    s.cut->play();
    s.frames(128);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(s.cut->isPlaying());
    EXPECT_EQ(s.at(), glm::vec3(0, 10, -30));
    s.frames(128);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(s.cut->isPlaying());
}

TEST(Cutscene, AnEmptyTimelineFinishesInTheNextFrameNotInsidePlay) {
    CutsceneScene s;
    s.cut->setTimeline(CameraTimeline());
    s.cut->play();
    EXPECT_EQ(s.finished, 0);
    s.frames(1);
    EXPECT_EQ(s.finished, 1);
}
