// The game's scenes by build number, and the object templates they create on demand.
#pragma once

#include "content/game_content.h"
#include "engine/engine.h"

namespace game {

// Gives the engine the scene table and the object templates. The builders read `data`, which
// must outlive the engine's scenes.
void registerScenes(engine::Engine& engine, const content::GameContent& data);

}  // namespace game
