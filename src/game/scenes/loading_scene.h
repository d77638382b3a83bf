// Scene 0, the loading scene, and the stand-ins that take the menus' places until they exist.
#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace game::scenes {

// Holds the ad placement service, created from its "Adsmanager" template; the service hands the
// game over to scene 1 once its load delay has passed.
void buildLoadingScene(engine::SceneObject& root);

// Says, in the log, that the main menu is not built yet.
void buildMainMenuStandIn(engine::SceneObject& root);
// A menu that is not built yet: its name on a card.
void buildMenuStandIn(engine::SceneObject& root, const std::string& name);

}  // namespace game::scenes
