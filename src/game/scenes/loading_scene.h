// Scene 0, the loading scene: the ad service's home while it starts, and a card that says so.
#pragma once

namespace engine {
class SceneObject;
}

namespace game::scenes {

// Holds the ad placement service, created from its "Adsmanager" template; the service hands the
// game over to scene 1 once its load delay has passed.
void buildLoadingScene(engine::SceneObject& root);

}  // namespace game::scenes
