// The sandbox: the game's town and one bus driven from the keyboard, to feel the handling.
// busgame --sandbox loads it in place of the game's scene chain.
#pragma once

#include "content/game_content.h"
#include "engine/scene_object.h"

namespace game {

// Arrows or WASD (or a game controller) drive, Space is the handbrake, Return puts the bus back on
// its wheels on the nearest lane; the town's edge keeps it in. The bus is the first of
// `data.vehicles`, standing at the town's spawn point.
void buildSandboxScene(engine::SceneObject& root, const content::GameContent& data);

}  // namespace game
