// The keyboard and a game controller as a second pair of hands on the control panel: each key
// presses and releases an on-screen control through the panel's own handlers, as a finger would.
#pragma once

#include <functional>

#include "controls/panel_buttons.h"
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class CameraController;
class DrivingPanel;
class LevelDialogs;

class KeyboardPanelDriver : public engine::Component {
public:
    DrivingPanel* panel = nullptr;
    LevelDialogs* dialogs = nullptr;  // nothing is pressed under their pause dialog
    CameraController* cameras = nullptr;  // the camera key does nothing without one
    // The controls it presses besides the panel's pedals, handbrake and gear selector.
    PanelButtons buttons;

    // A trigger pulled past this far counts as a pedal held down.
    static constexpr float kTriggerHeld = 0.5f;

protected:
    void start() override;
    void update() override;

private:
    // A control held while its key is: pressed when the key goes down over a control a finger
    // could reach, released when the key comes up, whatever became of the control meanwhile.
    struct Hold {
        bool down = false;
    };
    void hold(Hold& state, bool wanted, engine::SceneObject* control, const std::function<void()>& press,
              const std::function<void()>& release);
    // A control that acts on the press alone.
    void tap(bool pressed, engine::SceneObject* control, const std::function<void()>& press);
    bool reachable(engine::SceneObject* control) const;

    Hold accelerator_, brakePedal_, handbrake_, left_, right_, horn_, camera_;
};

}  // namespace game
