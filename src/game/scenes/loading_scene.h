// Scene 0, the loading scene, and the stand-in that takes scene 1's place until the main menu exists.
#pragma once

namespace engine {
class SceneObject;
}

namespace game::scenes {

// Holds the ad placement service, created from its "Adsmanager" template; the service hands the
// game over to scene 1 once its load delay has passed.
void buildLoadingScene(engine::SceneObject& root);

// Says, in the log, that the main menu is not built yet.
void buildMainMenuStandIn(engine::SceneObject& root);

}  // namespace game::scenes
