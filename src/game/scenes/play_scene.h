// Scene 5, the play scene: the town, the garage of buses, the level core, the cameras, the sound
// manager, the HUD, the control panel and its dialogs, all wired to each other.
#pragma once

#include <vector>

#include "content/game_content.h"
#include "controls/control_panel.h"
#include "controls/play_dialogs.h"
#include "engine/scene_object.h"
#include "presentation/driving_aids_hud.h"
#include "presentation/hud.h"
#include "scenes/spawn_bus.h"
#include "scenes/spawn_sound_manager.h"
#include "scenes/town_builder.h"

namespace engine::cutscene {
class Cutscene;
}

namespace game {

class CameraController;
class GameCompleteScript;
class DrivingPanel;
class LevelDialogs;
class LevelManager;
class SmoothFollow1;
class TimeerScript;
class VehicleManager;

// What the play scene is made of, for the pieces that join it after the level core: the stops
// (a stop component on every bus, the parking bar, the passengers) and the traffic (signal
// controllers at the intersections, cars on the routes) take what they need from here.
struct PlaySceneParts {
    engine::SceneObject* root = nullptr;
    TownParts town;                    // zones, final stop, intersections, spawn point
    engine::SceneObject* garage = nullptr;  // VehicleManager's object; its children are the buses
    std::vector<BusParts> buses;       // in garage order, all hidden until the chosen one shows
    engine::SceneObject* camera = nullptr;
    SmoothFollow1* follow = nullptr;
    CameraController* cameras = nullptr;
    engine::cutscene::Cutscene* openingMove = nullptr;
    SoundManagerParts sound;
    HudParts hud;
    DrivingAidsHud aids;               // the guide's and the parking aid's cards wait for the stops
    ControlPanelParts controls;
    PlayDialogParts dialogs;
    DrivingPanel* panel = nullptr;
    LevelDialogs* levelDialogs = nullptr;
    VehicleManager* vehicles = nullptr;
    LevelManager* level = nullptr;
    TimeerScript* timer = nullptr;
    GameCompleteScript* outcome = nullptr;
};

// Builds the whole play scene under `root` from the loaded content. Throws std::logic_error when
// the town's pool holds fewer zones than a level asks for: such a scene could not be played.
PlaySceneParts buildPlayScene(engine::SceneObject& root, const content::GameContent& data);

}  // namespace game
