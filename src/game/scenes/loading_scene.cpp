// The loading scene: the ad service comes up here, once per process, and moves the game on.
// Scene 1's stand-in keeps the chain runnable until the main menu replaces it.
#include "scenes/loading_scene.h"

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "services/service_templates.h"

namespace game::scenes {
namespace {

class MainMenuStandIn : public engine::Component {
protected:
    void start() override { engine::debugLog("main menu: not built yet; this scene stands in for it"); }
};

}  // namespace

void buildLoadingScene(engine::SceneObject& root) {
    // A service that is already live (only when scene 0 is loaded a second time) makes this copy
    // destroy itself.
    root.engine().instantiate(kAdsManagerTemplate);
}

void buildMainMenuStandIn(engine::SceneObject& root) { root.createChild("MainMenuStandIn").addComponent<MainMenuStandIn>(); }

}  // namespace game::scenes
