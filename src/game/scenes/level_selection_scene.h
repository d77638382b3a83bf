// Scene 3, level selection: the grid of 30 career levels, start and back.
#pragma once

namespace engine {
class SceneObject;
}

namespace game::scenes {

void buildLevelSelection(engine::SceneObject& root);

}  // namespace game::scenes
