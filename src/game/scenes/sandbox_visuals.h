// What the sandbox looks like: the town grid dressed with roads, buildings and trees, the bus's
// body and wheels on its physics body, a chase camera, the speed readout and the shadow key.
#pragma once

#include "engine/input.h"
#include "engine/scene_object.h"
#include "scenes/town_grid.h"

namespace engine::vehicle {
class VehicleController;
}

namespace game {

// Keys the sandbox adds to driving: G switches the sun's shadows off and on.
inline constexpr auto kSandboxShadowKey = engine::Key::G;

// Sky, sun, ground, roads along the grid's streets, a building mesh on every building collider
// and trees around the blocks.
void dressSandboxTown(engine::SceneObject& root, const TownGrid& town, const TownGridLayout& layout);

// The bus's look on `bus` (sized from its vehicle description), the chase camera, the speed
// readout and the shadow key.
void dressSandboxBus(engine::SceneObject& root, engine::SceneObject& bus, engine::vehicle::VehicleController& car);

}  // namespace game
