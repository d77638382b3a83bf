// The play scene as the benches run it: the real scene from the shipped content, with the services
// of a headless run, opened in free mode (or a career level), a control mode chosen, the opening
// flight skipped and the bus driven on a gentle weave through the panel's own handlers.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/game_content.h"
#include "content/street_graph.h"
#include "controls/DrivingPanel.h"
#include "controls/LevelDialogs.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "level/VehicleManager.h"
#include "controls/VehicleStandardInput.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "vehicle/vehicle_controller.h"
#include "frontend/ModeSelection.h"
#include "scenes/play_scene.h"
#include "scenes/scene_table.h"
#include "services/services_setup.h"

namespace benchplay {

struct PlaySession {
    game::content::GameContent content = game::content::loadGameContent(engine::content::contentFolder());
    engine::Engine engine;
    game::PlaySceneParts parts;

    // `level` 0 is free mode.
    explicit PlaySession(const std::filesystem::path& dataFolder, int level = 0) {
        game::registerScenes(engine, content);
        game::setUpServices(engine, content.services, {dataFolder, true, false});
        std::vector<engine::Engine::SceneBuilder> table(game::sceneNumbers::play, [](engine::SceneObject&) {});
        table.push_back([this](engine::SceneObject& root) { parts = game::buildPlayScene(root, content); });
        engine.setSceneTable(std::move(table));
        game::progress::applyMainMenuFirstValues(engine.settings());
        game::ModeSelection::freeMode = level == 0;
        if (level > 0) {
            engine.settings().set(game::keys::levelno, level);
            engine.settings().set(game::keys::unlocklevelno, level);
        }
    }

    // Loads the scene and hands the bus over: objective, button mode, the flight skipped.
    void start() {
        engine.loadScene(game::sceneNumbers::play);
        engine.runFrame(1.0 / 60);
        if (parts.dialogs.objective->activeSelf()) parts.levelDialogs->objectiveok();
        parts.levelDialogs->ButtonControl(*parts.dialogs.buttonsChoice);
        engine.runFrame(1.0 / 60);
        parts.vehicles->EndCutScene();
        engine.runFrame(1.0 / 60);
    }

    // One frame of the weave: the steering of button mode, written where the buttons write it. A
    // bus that has stood still for 3 s (against a kerb or a wall) is put back on the road, as the
    // player would with Return.
    void frame() {
        const double t = engine.time().time;
        game::VehicleStandardInput& input = *parts.panel->vehiclecontrols;
        input.steerInput = static_cast<float>(0.12 * std::sin(0.25 * t));
        const float kmh = std::abs(input.target->speedKmh());
        // A town speed: the accelerator held below it and let go above it.
        if (kmh < kCruiseKmh && !accelerating_) parts.panel->RaceButtonPressed();
        if (kmh > kCruiseKmh && accelerating_) parts.panel->RaceButtonReleased();
        accelerating_ = parts.panel->racePressed;
        stillSeconds_ = kmh < 2.0f ? stillSeconds_ + 1.0 / 60 : 0.0;
        if (stillSeconds_ > 3.0) {
            engine::SceneObject& bus = input.object();
            const game::content::RoadPoint road = graph_.nearestRoadPoint(bus.position());
            bus.setPosition(road.position + glm::vec3(0.0f, 0.2f, 0.0f));
            bus.setRotation(glm::angleAxis(std::atan2(road.heading.x, road.heading.z), glm::vec3(0, 1, 0)));
            input.target->resetVehicle();
            stillSeconds_ = 0.0;
            ++resets;
        }
        engine.runFrame(1.0 / 60);
    }
    int resets = 0;

private:
    static constexpr float kCruiseKmh = 35.0f;
    game::content::StreetGraph graph_{content.town};
    double stillSeconds_ = 0.0;
    bool accelerating_ = false;
};

}  // namespace benchplay
