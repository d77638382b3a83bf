// Scene table: the loading scene 0, the menus 1 to 4 and the play scene 5.
#include "scenes/scene_table.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/random.h"
#include "frontend/ModeSelection.h"
#include "scenes/level_selection_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/mode_selection_scene.h"
#include "scenes/play_scene.h"
#include "scenes/play_scene_stops.h"
#include "scenes/town_traffic.h"
#include "scenes/vehicle_selection_scene.h"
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

// Builds `build` after the object that logs which scene came up: every entry of the table is made
// this way, so each scene is announced once and alike.
engine::Engine::SceneBuilder announced(std::string what, std::function<void(engine::SceneObject&)> build) {
    return [what = std::move(what), build = std::move(build)](engine::SceneObject& root) {
        root.createChild("SceneInfo").addComponent<SceneAnnouncer>(what);
        build(root);
    };
}

}  // namespace

void registerScenes(engine::Engine& engine, const content::GameContent& data, const PlaySceneOptions& play) {
    // The services' templates with their built-in settings; the program replaces them with the
    // data file's.
    registerAdsManagerTemplate(engine, AdsManagerSettings{});
    registerInAppReviewTemplate(engine, InAppReviewSettings{});
    auto playScene = [&data, play](engine::SceneObject& root) {
        PlaySceneParts parts = buildPlayScene(root, data);
        // The stops and the traffic join here, each taking what it needs from `parts`.
        // Free drive draws its traffic (shapes, paints, speeds) from the run's seed. A career level
        // keeps one traffic for every seed, which draws only its stops.
        TownTrafficSpec traffic;
        if (ModeSelection::freeMode) traffic.seed = static_cast<std::uint32_t>(root.engine().random().next());
        addTownTraffic(parts, data, traffic);
        addStops(parts);
        if (play.autopilot) addAutopilot(parts, data, {.verdict = play.verdict, .demo = play.demo, .quitWhenDone = play.quitWhenDone});
    };
    // The splash shows on the first visit to the menu of each run of the table.
    auto menuVisited = std::make_shared<bool>(false);
    engine.setSceneTable({
        announced("loading", [](engine::SceneObject& root) { scenes::buildLoadingScene(root); }),
        announced("main menu", [&data, menuVisited](engine::SceneObject& root) {
            scenes::buildMainMenu(root, data, {.showSplash = !std::exchange(*menuVisited, true)});
        }),
        announced("mode selection", [&data](engine::SceneObject& root) { scenes::buildModeSelection(root, data); }),
        announced("level selection", [&data](engine::SceneObject& root) { scenes::buildLevelSelection(root, data); }),
        announced("vehicle selection", [&data](engine::SceneObject& root) { scenes::buildVehicleSelection(root, data); }),
        announced("play", playScene),
    });
}

}  // namespace game
