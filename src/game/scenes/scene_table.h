// The game's scenes by build number, and the object templates they create on demand.
#pragma once

#include "engine/engine.h"

namespace game {

// Gives the engine the scene table and the object templates.
void registerScenes(engine::Engine& engine);

}  // namespace game
