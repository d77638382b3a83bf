// Scene 3, level selection: the grid of 30 career levels, start and back.
#pragma once

namespace engine {
class SceneObject;
}
namespace game::content {
struct GameContent;
}

namespace game::scenes {

void buildLevelSelection(engine::SceneObject& root, const content::GameContent& content);

}  // namespace game::scenes
