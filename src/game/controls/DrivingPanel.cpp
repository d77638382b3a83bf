// The driving controls' handlers: what the on-screen controls, the keyboard driver and the stop
// zones call while the bus is driven.
#include "controls/DrivingPanel.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "controls/VehicleStandardInput.h"
#include "controls/pressed_look.h"
#include "core/Constants.h"
#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/light.h"
#include "engine/ui/rect_transform.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"

namespace game {

namespace {

// Pedals tip forward about their own x axis until they pass this many degrees.
constexpr float kPedalDownDegrees = 40.0f;
constexpr float kAcceleratorStep = kPedalDownDegrees * 0.03f;  // down in 34 frames
constexpr float kBrakePedalStep = kPedalDownDegrees * 0.06f;   // down in 17 frames
constexpr float kSignalLitSeconds = 0.3f;
constexpr float kSignalDarkSeconds = 0.5f;

// The pedal's turn about its own x axis, 0 to 360 degrees.
float pitchDegrees(const glm::quat& q) {
    float degrees = glm::degrees(2.0f * std::atan2(q.x, q.w));
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

void animatePedal(engine::SceneObject* pedal, bool held, float step) {
    if (!pedal) return;
    if (!held) {
        pedal->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    // A step per frame, not per second: the pedal goes down as fast as the screen redraws.
    if (pitchDegrees(pedal->localRotation()) <= kPedalDownDegrees)
        pedal->setLocalRotation(pedal->localRotation() * glm::angleAxis(glm::radians(step), glm::vec3(1, 0, 0)));
}

void show(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- start-up and binding

void DrivingPanel::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(sound)});
    const bool automatic = settings().get(keys::traction) == 1;
    show(gearBox, !automatic);
    show(handBreak, automatic);
    if (settings().get(keys::graphics) == 1 && directionalLight)
        directionalLight->shadows = engine::render::LightShadows::None;
}

void DrivingPanel::setDefaultControls(engine::SceneObject& vehicle) {
    vehiclecontrols = engine::Handle<VehicleStandardInput>(vehicle.getComponent<VehicleStandardInput>());
    if (auto* lights = vehicle.findChild(names::child::brakeLights)) backlights = engine::Handle<engine::SceneObject>(lights);
    if (auto* signals = vehicle.findChild(names::child::indicators)) carsignals = engine::Handle<engine::SceneObject>(signals);
}

void DrivingPanel::showSteering(bool tilt, bool wheel, glm::vec2 brakeCorner, glm::vec2 brakePosition) {
    show(steercontrols, wheel);
    show(steerbuttoncontrols, !tilt && !wheel);
    if (auto* rect = Brake ? Brake->getComponent<engine::ui::RectTransform>() : nullptr)
        rect->setPivotAndAnchors(brakeCorner, brakePosition);
}

// ---------------------------------------------------------------- pedals, gears, handbrake

void DrivingPanel::RaceButtonPressed() {
    // Read at every press: the player may change the transmission between levels.
    const int traction = settings().get(keys::traction);
    if (traction != 2 || (gearDrive && gearDrive->activeSelf())) {
        vehiclecontrols->forwardInput = 1.0f;
    } else if (gearReverse && gearReverse->activeSelf()) {
        vehiclecontrols->forwardInput = 0.0f;
        vehiclecontrols->reverseInput = 1.0f;
    }
    racePressed = true;
}

void DrivingPanel::RaceButtonReleased() {
    vehiclecontrols->forwardInput = 0.0f;
    vehiclecontrols->reverseInput = 0.0f;
    racePressed = false;
}

void DrivingPanel::ReverseButtonPressed() {
    if (settings().get(keys::traction) == 1) {
        vehiclecontrols->forwardInput = 0.0f;
        vehiclecontrols->reverseInput = 1.0f;
    } else {
        vehiclecontrols->handbrakeInput = 1.0f;
        show(backlights.get(), true);
    }
    brakePressed = true;
}

void DrivingPanel::ReverseButtonReleased() {
    engine::debugLog("reverse button clicked");
    if (settings().get(keys::traction) == 1) {
        vehiclecontrols->forwardInput = 0.0f;
        vehiclecontrols->reverseInput = 0.0f;
    } else {
        vehiclecontrols->handbrakeInput = 0.0f;
        show(backlights.get(), false);
    }
    brakePressed = false;
}

void DrivingPanel::BreakButtonPressed() {
    vehiclecontrols->handbrakeInput = 1.0f;
    show(backlights.get(), true);
}

void DrivingPanel::BreakButtonReleased() {
    vehiclecontrols->handbrakeInput = 0.0f;
    show(backlights.get(), false);
}

void DrivingPanel::GearPress() {
    sound->ButtonClickSound();
    gearNo = gearNo == 1 ? 0 : gearNo + 1;
    // The inputs stay as they are: the new gear counts from the next accelerator press.
    if (gearNo == 1) {
        engine::debugLog("1");
        show(gearDrive, false);
        show(gearReverse, true);
    } else if (gearNo == 0) {
        show(gearDrive, true);
        show(gearReverse, false);
    }
}

// ---------------------------------------------------------------- steering buttons, horn, radio, camera

void DrivingPanel::LeftButtonPressed(engine::SceneObject& button) {
    pressLook(button);
    vehiclecontrols->steerInput = -1.0f;
}

void DrivingPanel::LeftButtonReleased(engine::SceneObject& button) {
    releaseLook(button);
    vehiclecontrols->steerInput = 0.0f;
}

void DrivingPanel::RightButtonPressed(engine::SceneObject& button) {
    pressLook(button);
    vehiclecontrols->steerInput = 1.0f;
}

void DrivingPanel::RightButtonReleased(engine::SceneObject& button) {
    releaseLook(button);
    vehiclecontrols->steerInput = 0.0f;
}

void DrivingPanel::HornBtnClick(engine::SceneObject& button) {
    pressLook(button);
    sound->HornSound();
}

void DrivingPanel::HornBtnOff(engine::SceneObject& button) {
    releaseLook(button);
    sound->HornSoundoff();
}

void DrivingPanel::radiobtn() {
    sound->ButtonClickSound();
    sound->RadioSounds();
}

void DrivingPanel::CameraSwitchPressed(engine::SceneObject& button) { pressLook(button); }
void DrivingPanel::CameraSwitchReleased(engine::SceneObject& button) { releaseLook(button); }

// ---------------------------------------------------------------- indicators and hazard lights

void DrivingPanel::switchSignal(Signal which) {
    stopRoutine(blinking_);
    blinking_ = {};
    isactive = !isactive;
    if (carsignals) {
        show(&carsignals->child(0), false);
        show(&carsignals->child(1), false);
    }
    show(leftSignalActiveBtn, false);
    show(rightSignalActiveBtn, false);
    show(parkingSignalActiveBtn, false);
    sound->ButtonClickSound();
    // One shared state: a press while anything blinks puts every signal out.
    if (!isactive || !carsignals) return;

    switch (which) {
    case Signal::Left:
        carsignals->setActive(true);
        blinking_ = startRoutine(blink(&carsignals->child(1), leftSignalActiveBtn));
        break;
    case Signal::Right:
        carsignals->setActive(true);
        blinking_ = startRoutine(blink(&carsignals->child(0), rightSignalActiveBtn));
        break;
    case Signal::Hazard:
        // Both sides lit, the group itself flashing: they go on and off together.
        show(&carsignals->child(0), true);
        show(&carsignals->child(1), true);
        carsignals->setActive(false);
        blinking_ = startRoutine(blink(carsignals.get(), parkingSignalActiveBtn));
        break;
    }
}

engine::Routine DrivingPanel::blink(engine::SceneObject* lamps, engine::SceneObject* overlay) {
    // Scaled time: a paused game holds the lamps as they are.
    for (;;) {
        show(lamps, true);
        show(overlay, true);
        sound->signalBlinkSounds();
        co_await engine::wait(kSignalLitSeconds);
        show(lamps, false);
        show(overlay, false);
        co_await engine::wait(kSignalDarkSeconds);
    }
}

void DrivingPanel::leftSignal(engine::SceneObject&) { switchSignal(Signal::Left); }
void DrivingPanel::rightSignal(engine::SceneObject&) { switchSignal(Signal::Right); }
void DrivingPanel::ParkingSignal(engine::SceneObject&) { switchSignal(Signal::Hazard); }

// ---------------------------------------------------------------- every frame

void DrivingPanel::update() {
    animatePedal(race, racePressed, kAcceleratorStep);
    animatePedal(Brake, brakePressed, kBrakePedalStep);
}

}  // namespace game
