// Scene table. The loading scene is scene 0; the scenes after it join as they are built.
#include "scenes/scene_table.h"

#include "engine/component.h"
#include "engine/log.h"
#include "scenes/loading_scene.h"
#include "services/service_templates.h"

namespace game {
namespace {

// Says which scene came up, so a run's log shows the scene chain.
class SceneAnnouncer : public engine::Component {
public:
    explicit SceneAnnouncer(std::string what) : what_(std::move(what)) {}

protected:
    void start() override { engine::debugLog("scene " + std::to_string(engine().activeSceneIndex()) + ": " + what_); }

private:
    std::string what_;
};

void buildLoadingScene(engine::SceneObject& root) {
    root.createChild("SceneInfo").addComponent<SceneAnnouncer>("loading");
    scenes::buildLoadingScene(root);
}

void buildMainMenuStandIn(engine::SceneObject& root) {
    root.createChild("SceneInfo").addComponent<SceneAnnouncer>("main menu stand-in");
    scenes::buildMainMenuStandIn(root);
}

}  // namespace

void registerScenes(engine::Engine& engine, const content::GameContent& /*data*/) {
    // The services' templates with their built-in settings; the program replaces them with the
    // data file's.
    registerAdsManagerTemplate(engine, AdsManagerSettings{});
    registerInAppReviewTemplate(engine, InAppReviewSettings{});
    engine.setSceneTable({buildLoadingScene, buildMainMenuStandIn});
}

}  // namespace game
