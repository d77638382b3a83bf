// Scene 2, mode selection: career or free drive, then play.
#pragma once

namespace engine {
class SceneObject;
}

namespace game::scenes {

void buildModeSelection(engine::SceneObject& root);

}  // namespace game::scenes
