// Scene 2, mode selection: career or free drive, then play.
#pragma once

namespace engine {
class SceneObject;
}
namespace game::content {
struct GameContent;
}

namespace game::scenes {

void buildModeSelection(engine::SceneObject& root, const content::GameContent& content);

}  // namespace game::scenes
