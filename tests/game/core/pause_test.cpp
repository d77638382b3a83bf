// The pause service: pausing stops game time for a reason, resuming starts it, and leaving a scene
// always arrives with time running, however the scene was left.
#include <gtest/gtest.h>

#include "core/pause.h"
#include "engine/engine.h"

namespace {
using game::Pause;
using game::PauseReason;

TEST(Pause, PauseHoldsGameTimeForItsReasonAndResumeRestartsIt) {
    engine::Engine engine;
    EXPECT_FALSE(Pause::paused(engine));
    EXPECT_EQ(Pause::reason(engine), std::nullopt);
    Pause::pause(engine, PauseReason::PauseDialog);
    engine.runFrame(0.5);
    EXPECT_TRUE(Pause::paused(engine));
    EXPECT_EQ(Pause::reason(engine), PauseReason::PauseDialog);
    EXPECT_EQ(engine.time().time, 0.0) << "no game time passes";
    Pause::resume(engine);
    engine.runFrame(0.1);
    EXPECT_FALSE(Pause::paused(engine));
    EXPECT_EQ(Pause::reason(engine), std::nullopt);
    EXPECT_NEAR(engine.time().time, 0.1, 1e-6);
}

TEST(Pause, EverySceneChangeArrivesWithTimeRunning) {
    for (const PauseReason reason : {PauseReason::PauseDialog, PauseReason::LevelFailed}) {
        engine::Engine engine;
        engine.setSceneTable({[](engine::SceneObject&) {}, [](engine::SceneObject&) {}});
        engine.loadScene(0);
        engine.runFrame(1.0 / 60);
        Pause::pause(engine, reason);
        Pause::loadScene(engine, 1);
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(engine.activeSceneIndex(), 1);
        EXPECT_FALSE(Pause::paused(engine));
        EXPECT_EQ(Pause::reason(engine), std::nullopt);
    }
}

}  // namespace
