// Scene 4, vehicle selection (the garage): the buses of the content on a turntable.
#pragma once

#include "content/game_content.h"

namespace engine {
class SceneObject;
}

namespace game::scenes {

void buildVehicleSelection(engine::SceneObject& root, const content::GameContent& content);

}  // namespace game::scenes
