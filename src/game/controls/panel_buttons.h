// The panel's own buttons that have no field on DrivingPanel: what the control panel builds and
// the keyboard presses. The pedals, handbrake and gear selector are the panel's fields.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

struct PanelButtons {
    engine::SceneObject* steerLeft = nullptr;
    engine::SceneObject* steerRight = nullptr;
    engine::SceneObject* horn = nullptr;
    engine::SceneObject* radio = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* leftSignal = nullptr;
    engine::SceneObject* rightSignal = nullptr;
    engine::SceneObject* hazard = nullptr;
};

}  // namespace game
