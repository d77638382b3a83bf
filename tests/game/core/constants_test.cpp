// The level flags are reset by every play-scene start; the mode flag survives scene changes.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "engine/engine.h"
#include "frontend/ModeSelection.h"

using game::Constants;
using game::ModeSelection;

namespace {
// Reads the flags in its first update, as the level's per-frame work would.
struct FlagReader : engine::Component {
    bool sawLevelOver = true, sawStart = true, sawTilt = true, sawWheel = true;
    bool read = false;
    void update() override {
        if (read) return;
        read = true;
        sawLevelOver = Constants::LevelOver;
        sawStart = Constants::starttime;
        sawTilt = Constants::tiltcontrol;
        sawWheel = Constants::steerwheelcontrol;
    }
};
}  // namespace

TEST(Constants, EveryPlaySceneStartResetsTheLevelFlagsButNotTheMode) {
    engine::Engine engine;
    FlagReader* reader = nullptr;
    auto playScene = [&](engine::SceneObject& root) {
        // The reader comes first in the scene on purpose: the reset still precedes its update.
        reader = &root.createChild("reader").addComponent<FlagReader>();
        root.createChild("Constants").addComponent<Constants>();
    };
    engine.setSceneTable({[](engine::SceneObject&) {}, playScene});
    engine.loadScene(1);
    ModeSelection::freeMode = true;
    Constants::LevelOver = Constants::starttime = Constants::tiltcontrol = Constants::steerwheelcontrol = true;

    engine.loadScene(0);   // back to a menu: the flags stay as the level left them
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(Constants::LevelOver);
    engine.loadScene(1);   // a restart or the next level, loaded at the end of this frame
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(reader->read);
    EXPECT_FALSE(reader->sawLevelOver);
    EXPECT_FALSE(reader->sawStart);
    EXPECT_FALSE(reader->sawTilt);
    EXPECT_FALSE(reader->sawWheel);
    EXPECT_TRUE(ModeSelection::freeMode) << "the mode lives for the run of the application";
    ModeSelection::freeMode = false;
}
