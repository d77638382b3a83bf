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

// Gives the engine the scene table and the object templates. The builders read `data`, which
// must outlive the engine's scenes.
void registerScenes(engine::Engine& engine, const content::GameContent& data);

}  // namespace game
