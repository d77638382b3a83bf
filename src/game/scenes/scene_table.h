// The game's scenes by build number, and the object templates they create on demand.
#pragma once

#include "content/game_content.h"
#include "engine/engine.h"

namespace game {

// Build numbers of the scene chain.
namespace sceneNumbers {
inline constexpr int loading = 0;
inline constexpr int mainMenu = 1;
inline constexpr int modeSelection = 2;
inline constexpr int levelSelection = 3;
inline constexpr int vehicleSelection = 4;
inline constexpr int play = 5;
}  // namespace sceneNumbers

namespace autopilot {
struct Verdict;
}

// What a run asks of the play scene beyond the game itself.
struct PlaySceneOptions {
    bool autopilot = false;                 // the autopilot drives
    autopilot::Verdict* verdict = nullptr;  // where it reports how the level went
    bool demo = false;                      // in a window: it goes on from level to level
    bool quitWhenDone = true;               // the run ends with the level; false: a script goes on
};

// Gives the engine the scene table and the object templates. The builders read `data` and
// `play`, which must outlive the engine's scenes.
void registerScenes(engine::Engine& engine, const content::GameContent& data, const PlaySceneOptions& play = {});

}  // namespace game
