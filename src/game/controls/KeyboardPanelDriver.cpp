// Keys and controller buttons pressing the panel's controls: Up/W and the right trigger the
// accelerator, Down/S and the left trigger the brake pedal, Space the handbrake, and so on.
#include "controls/KeyboardPanelDriver.h"

#include "controls/DrivingPanel.h"
#include "controls/LevelDialogs.h"
#include "core/Constants.h"
#include "engine/input.h"
#include "engine/wiring.h"
#include "presentation/CameraController.h"

namespace game {

using engine::Key;

bool KeyboardPanelDriver::reachable(engine::SceneObject* control) const {
    // Hidden controls and those under the pause dialog or a level-end dialog are out of reach.
    if (!control || !control->activeInHierarchy() || Constants::LevelOver) return false;
    return !(dialogs && dialogs->pauseDialoge && dialogs->pauseDialoge->activeSelf());
}

void KeyboardPanelDriver::hold(Hold& state, bool wanted, engine::SceneObject* control,
                               const std::function<void()>& press, const std::function<void()>& release) {
    if (wanted && !state.down && reachable(control)) {
        state.down = true;
        press();
    } else if (!wanted && state.down) {
        // Released even if the control went away meanwhile, so no pedal is left held down.
        state.down = false;
        release();
    }
}

void KeyboardPanelDriver::tap(bool pressed, engine::SceneObject* control, const std::function<void()>& press) {
    if (pressed && reachable(control)) press();
}

void KeyboardPanelDriver::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(panel)});
}

void KeyboardPanelDriver::update() {
    const engine::Input& in = input();
    DrivingPanel& p = *panel;
    const bool accelerate = in.key(Key::Up) || in.key(Key::W) || in.axis(engine::axes::throttle) > kTriggerHeld;
    const bool brake = in.key(Key::Down) || in.key(Key::S) || in.axis(engine::axes::brake) > kTriggerHeld;

    hold(accelerator_, accelerate, p.race, [&] { p.RaceButtonPressed(); }, [&] { p.RaceButtonReleased(); });
    hold(brakePedal_, brake, p.Brake, [&] { p.ReverseButtonPressed(); }, [&] { p.ReverseButtonReleased(); });
    hold(handbrake_, in.key(Key::Space), p.handBreak, [&] { p.BreakButtonPressed(); },
         [&] { p.BreakButtonReleased(); });

    // The steering buttons exist in button mode only; in the other modes the keys reach the bus
    // through the steering axis instead.
    auto* left = buttons.steerLeft;
    auto* right = buttons.steerRight;
    hold(left_, in.key(Key::Left) || in.key(Key::A), left, [&] { p.LeftButtonPressed(*left); },
         [&] { p.LeftButtonReleased(*left); });
    hold(right_, in.key(Key::Right) || in.key(Key::D), right, [&] { p.RightButtonPressed(*right); },
         [&] { p.RightButtonReleased(*right); });

    auto* horn = buttons.horn;
    hold(horn_, in.key(Key::H), horn, [&] { p.HornBtnClick(*horn); }, [&] { p.HornBtnOff(*horn); });
    auto* camera = buttons.camera;
    hold(
        camera_, in.key(Key::C), camera,
        [&] {
            p.CameraSwitchPressed(*camera);
            if (cameras) cameras->CamBtnClick();
        },
        [&] { p.CameraSwitchReleased(*camera); });

    tap(in.keyDown(Key::R), buttons.radio, [&] { p.radiobtn(); });
    tap(in.keyDown(Key::Z), buttons.leftSignal, [&] { p.leftSignal(*buttons.leftSignal); });
    tap(in.keyDown(Key::X), buttons.rightSignal, [&] { p.rightSignal(*buttons.rightSignal); });
    tap(in.keyDown(Key::V), buttons.hazard, [&] { p.ParkingSignal(*buttons.hazard); });
    tap(in.keyDown(Key::G), p.gearBox, [&] { p.GearPress(); });
}

}  // namespace game
