// The play scene's control panel: what the on-screen controls, the keyboard driver and the stop
// zones call, from the control-mode choice through driving to the ways out of a level.
#include "controls/GameControl.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "controls/VehicleStandardInput.h"
#include "core/Constants.h"
#include "core/level_links.h"
#include "core/pause.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "cutscene/cutscene.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/light.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"

namespace game {

namespace {

constexpr int kMainMenuScene = 1;
constexpr glm::vec3 kPressedScale{0.8f};
// Pedals tip forward about their own x axis until they pass this many degrees.
constexpr float kPedalDownDegrees = 40.0f;
constexpr float kAcceleratorStep = kPedalDownDegrees * 0.03f;  // down in 34 frames
constexpr float kBrakePedalStep = kPedalDownDegrees * 0.06f;   // down in 17 frames
constexpr float kSignalLitSeconds = 0.3f;
constexpr float kSignalDarkSeconds = 0.5f;

void pressLook(engine::SceneObject& button) { button.setLocalScale(kPressedScale); }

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

void GameControl::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(sound), BUSGAME_WIRED(vehicleManager)});
    const bool automatic = settings().get(keys::traction) == 1;
    show(gearBox, !automatic);
    show(handBreak, automatic);
    if (settings().get(keys::graphics) == 1 && directionalLight)
        directionalLight->shadows = engine::render::LightShadows::None;
    DefaultSettingSet();
    // Up over the start dialogs until a control mode is chosen.
    AdsManager::instance(engine()).Show_mRecBanner();
}

void GameControl::setDefaultControls(engine::SceneObject& vehicle) {
    vehiclecontrols = engine::Handle<VehicleStandardInput>(vehicle.getComponent<VehicleStandardInput>());
    if (auto* lights = vehicle.findChild("backlights")) backlights = engine::Handle<engine::SceneObject>(lights);
    if (auto* signals = vehicle.findChild("carsignals")) carsignals = engine::Handle<engine::SceneObject>(signals);
}

// ---------------------------------------------------------------- start dialogs

void GameControl::objectiveok() {
    sound->ButtonClickSound();
    show(ObjectiveDialoge, false);
    show(controldialoge, true);
}

void GameControl::chooseControlMode(bool tilt, bool wheel, glm::vec2 brakeCorner, glm::vec2 brakePosition) {
    sound->ButtonClickSound();
    Constants::starttime = true;
    Constants::tiltcontrol = tilt;
    Constants::steerwheelcontrol = wheel;
    show(controldialoge, false);
    show(steercontrols, wheel);
    show(steerbuttoncontrols, !tilt && !wheel);
    if (auto* rect = Brake ? Brake->getComponent<engine::ui::RectTransform>() : nullptr)
        rect->setPivotAndAnchors(brakeCorner, brakePosition);
    if (!cutscenedone) {
        cutscenedone = true;
        if (cutScene) cutScene->play();
    }
    Pause::resume(engine());
    show(pauseDialoge, false);
    vehicleManager->VehiclePauseSound(true);
    sound->SoundPause(true);
    // The hand-over destroys the skip button, so a later choice cannot bring it back.
    if (skipBtn && !skipBtn->destroyRequested()) skipBtn->setActive(true);
    AdsManager::instance(engine()).Hide_mRecBanner();
}

void GameControl::TiltControl(engine::SceneObject&) { chooseControlMode(true, false, {0, 0}, {45, 38}); }
void GameControl::ButtonControl(engine::SceneObject&) { chooseControlMode(false, false, {1, 0}, {-191, 36}); }
void GameControl::SteerControl(engine::SceneObject&) { chooseControlMode(false, true, {1, 0}, {-191, 36}); }

// ---------------------------------------------------------------- pedals, gears, handbrake

void GameControl::RaceButtonPressed() {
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

void GameControl::RaceButtonReleased() {
    vehiclecontrols->forwardInput = 0.0f;
    vehiclecontrols->reverseInput = 0.0f;
    racePressed = false;
}

void GameControl::ReverseButtonPressed() {
    if (settings().get(keys::traction) == 1) {
        vehiclecontrols->forwardInput = 0.0f;
        vehiclecontrols->reverseInput = 1.0f;
    } else {
        vehiclecontrols->handbrakeInput = 1.0f;
        show(backlights.get(), true);
    }
    brakePressed = true;
}

void GameControl::ReverseButtonReleased() {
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

void GameControl::BreakButtonPressed() {
    vehiclecontrols->handbrakeInput = 1.0f;
    show(backlights.get(), true);
}

void GameControl::BreakButtonReleased() {
    vehiclecontrols->handbrakeInput = 0.0f;
    show(backlights.get(), false);
}

void GameControl::GearPress() {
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

void GameControl::LeftButtonPressed(engine::SceneObject& button) {
    pressLook(button);
    vehiclecontrols->steerInput = -1.0f;
}

void GameControl::LeftButtonReleased(engine::SceneObject& button) {
    ButtonReleased(button);
    vehiclecontrols->steerInput = 0.0f;
}

void GameControl::RightButtonPressed(engine::SceneObject& button) {
    pressLook(button);
    vehiclecontrols->steerInput = 1.0f;
}

void GameControl::RightButtonReleased(engine::SceneObject& button) {
    ButtonReleased(button);
    vehiclecontrols->steerInput = 0.0f;
}

void GameControl::HornBtnClick(engine::SceneObject& button) {
    pressLook(button);
    sound->HornSound();
}

void GameControl::HornBtnOff(engine::SceneObject& button) {
    ButtonReleased(button);
    sound->HornSoundoff();
}

void GameControl::radiobtn() {
    sound->ButtonClickSound();
    sound->RadioSounds();
}

void GameControl::CameraSwitchPressed(engine::SceneObject& button) { pressLook(button); }
void GameControl::CameraSwitchReleased(engine::SceneObject& button) { ButtonReleased(button); }
void GameControl::ButtonReleased(engine::SceneObject& button) { button.setLocalScale(glm::vec3(1.0f)); }

// ---------------------------------------------------------------- indicators and hazard lights

void GameControl::switchSignal(Signal which) {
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

engine::Routine GameControl::blink(engine::SceneObject* lamps, engine::SceneObject* overlay) {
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

void GameControl::leftSignal(engine::SceneObject&) { switchSignal(Signal::Left); }
void GameControl::rightSignal(engine::SceneObject&) { switchSignal(Signal::Right); }
void GameControl::ParkingSignal(engine::SceneObject&) { switchSignal(Signal::Hazard); }

// ---------------------------------------------------------------- every frame

void GameControl::update() {
    animatePedal(race, racePressed, kAcceleratorStep);
    animatePedal(Brake, brakePressed, kBrakePedalStep);
    // The phone's back key (Escape), or the game sent to the background: opens the pause dialog
    // once, and never over a level that has ended. A second press leaves the dialog up: RESUME (or
    // Return on it) plays on.
    if ((input().keyDown(engine::Key::Escape) || input().focusLost()) && !Constants::LevelOver && pauseDialoge &&
        !pauseDialoge->activeSelf())
        PauseButtonClicked(object());
}

// ---------------------------------------------------------------- pause and the ways out

void GameControl::PauseButtonClicked(engine::SceneObject&) {
    sound->ButtonClickSound();
    Pause::pause(engine(), PauseReason::PauseDialog);
    show(pauseDialoge, true);
    vehicleManager->VehiclePauseSound(false);
    sound->SoundPause(false);
    AdsManager& ads = AdsManager::instance(engine());
    ads.ShowBanner();
    ads.ShowInterstitial();
    ads.Show_mRecBanner();
}

void GameControl::ResumeButtonClicked(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    Pause::resume(engine());
    AdsManager::instance(engine()).Hide_mRecBanner();
    show(pauseDialoge, false);
    vehicleManager->VehiclePauseSound(true);
    sound->SoundPause(true);
}

void GameControl::leaveFor(engine::SceneObject& button, int scene, bool replayCompletedLevel) {
    pressLook(button);
    sound->ButtonClickSound();
    if (replayCompletedLevel) progress::stepBackForRestart(settings(), levelCount);
    AdsManager::instance(engine()).Hide_mRecBanner();
    // Sets the time scale back to 1 first: a paused or failed level must not freeze the next one.
    Pause::loadScene(engine(), scene);
}

void GameControl::RestartButtonClicked(engine::SceneObject& button) {
    leaveFor(button, engine().activeSceneIndex(), false);
}

void GameControl::RestartButtonLevelComp(engine::SceneObject& button) {
    leaveFor(button, engine().activeSceneIndex(), true);
}

void GameControl::NextLevelButtonClicked(engine::SceneObject& button) {
    // The completion has already moved "levelno" on.
    leaveFor(button, engine().activeSceneIndex(), false);
}

void GameControl::MainMenuClicked(engine::SceneObject& button) { leaveFor(button, kMainMenuScene, false); }

// ---------------------------------------------------------------- rating and links

void GameControl::feedBack(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    settings().set(keys::rateuscount, -1);
    platform().openLink(AdsManager::instance(engine()).rateUsLink);
}

void GameControl::RateUsDialogeLikeIt(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    settings().set(keys::rateuscount, -1);
    show(rateusDialoge, false);
    show(GameCompleteDialoge, true);
    platform().openLink(AdsManager::instance(engine()).rateUsLink);
}

void GameControl::RateUsDialogeBack(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    show(rateusDialoge, false);
    show(GameCompleteDialoge, true);
}

void GameControl::OtherRateUs(const std::string& link) {
    sound->ButtonClickSound();
    platform().openLink(link);
}

void GameControl::proDravlinLink() {
    sound->ButtonClickSound();
    platform().openLink(promotionLink);
}

// ---------------------------------------------------------------- volume sliders

void GameControl::DefaultSettingSet() {
    // Shown without firing the change handlers: starting the scene writes nothing back.
    if (soundSlider) soundSlider->setValueWithoutNotify(settings().get(keys::sound));
    if (musicSlider) musicSlider->setValueWithoutNotify(settings().get(keys::music));
}

void GameControl::onSoundSlider(float value) {
    settings().set(keys::sound, value);
    sound->ResetAudioSources();
}

void GameControl::onMusicSlider(float value) {
    settings().set(keys::music, value);
    sound->ResetAudioSources();
}

}  // namespace game
