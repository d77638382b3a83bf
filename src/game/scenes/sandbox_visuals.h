// What the sandbox looks like: the town grid dressed with roads, buildings, trees and its edge
// wall, and, for a spawned bus, the chase camera and the heads-up speed readout.
#pragma once

#include "engine/scene_object.h"
#include "scenes/spawn_bus.h"
#include "scenes/town_grid.h"

namespace game {

// Sky, sun, ground, roads along the grid's streets, a building mesh on every building collider,
// trees around the blocks and the wall round the edge.
void dressSandboxTown(engine::SceneObject& root, const TownGrid& town, const TownGridLayout& layout);

// The chase camera behind `bus`, the speed readout and help line, and the dashboard that keeps
// them and the bus's wheels and brake lights up to date.
void addSandboxCameraAndHud(engine::SceneObject& root, const BusParts& bus);

}  // namespace game
