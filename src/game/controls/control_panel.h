// The play scene's on-screen driving controls, built with the game's UI kit and bound to the
// panel's handlers: pedals, gears or handbrake, steering by buttons or wheel, horn, radio, camera,
// indicators, pause, and the skip button of the opening move.
#pragma once

#include "controls/panel_buttons.h"
#include "engine/scene_object.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class CameraController;
class DrivingPanel;
class KeyboardPanelDriver;
class LevelDialogs;
class SteeringWheel;
class PlayerVehicle;

// What the panel's other controls call besides the panel itself.
struct ControlPanelLinks {
    CameraController* cameras = nullptr;  // the camera button's cycle
    PlayerVehicle* vehicles = nullptr;    // the skip button ends the opening move
    LevelDialogs* dialogs = nullptr;      // the pause button opens its dialog; it holds the skip button
};

struct ControlPanelParts {
    engine::ui::Canvas* canvas = nullptr;
    // Everything shown only once the bus is handed over (VehicleManager::vehicleControlsUI).
    engine::SceneObject* vehicleControls = nullptr;
    SteeringWheel* wheel = nullptr;  // every bus's input adapter reads it in wheel mode
    KeyboardPanelDriver* keyboard = nullptr;
    engine::SceneObject* accelerator = nullptr;
    engine::SceneObject* brakePedal = nullptr;
    engine::SceneObject* handbrake = nullptr;
    engine::SceneObject* gearBox = nullptr;
    PanelButtons buttons;  // the keyboard presses the same ones
    engine::SceneObject* pause = nullptr;
    engine::SceneObject* skip = nullptr;
};

// Builds the controls' canvas under `canvasParent`, fills the panel's fields for them and binds
// every control to its handler. The driving controls start hidden; so does the skip button.
ControlPanelParts buildControlPanel(engine::SceneObject& canvasParent, DrivingPanel& panel,
                                    const ControlPanelLinks& links);

}  // namespace game
