// Scene table: the loading scene 0, the menus 1 to 4 (stand-ins until they are built) and the play
// scene 5.
#include "scenes/scene_table.h"

#include "engine/component.h"
#include "engine/log.h"
#include "scenes/loading_scene.h"
#include "scenes/play_scene.h"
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

// The menus between the main menu and the play scene, until they are built.
engine::Engine::SceneBuilder menuStandIn(std::string name) {
    return [name](engine::SceneObject& root) {
        root.createChild("SceneInfo").addComponent<SceneAnnouncer>(name + " stand-in");
        scenes::buildMenuStandIn(root, name);
    };
}

}  // namespace

void registerScenes(engine::Engine& engine, const content::GameContent& data) {
    // The services' templates with their built-in settings; the program replaces them with the
    // data file's.
    registerAdsManagerTemplate(engine, AdsManagerSettings{});
    registerInAppReviewTemplate(engine, InAppReviewSettings{});
    auto playScene = [&data](engine::SceneObject& root) {
        root.createChild("SceneInfo").addComponent<SceneAnnouncer>("play");
        PlaySceneParts parts = buildPlayScene(root, data);
        // The stops and the traffic join here, each taking what it needs from `parts`.
        (void)parts;
    };
    engine.setSceneTable({buildLoadingScene, buildMainMenuStandIn, menuStandIn("mode selection"),
                          menuStandIn("level selection"), menuStandIn("vehicle selection"), playScene});
}

}  // namespace game
