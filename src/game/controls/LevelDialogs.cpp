// The in-level dialogs' handlers, from the objective and the control-mode choice that start a
// level to the ways out of it.
#include "controls/LevelDialogs.h"

#include "controls/DrivingPanel.h"
#include "controls/pressed_look.h"
#include "core/Constants.h"
#include "core/level_links.h"
#include "core/pause.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "cutscene/cutscene.h"
#include "engine/engine.h"
#include "engine/ui/slider.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"

namespace game {

namespace {

constexpr int kMainMenuScene = 1;

void show(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void LevelDialogs::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(sound), BUSGAME_WIRED(vehicleManager), BUSGAME_WIRED(driving)});
    // Shown without firing the change handlers: starting the scene writes nothing back.
    if (soundSlider) soundSlider->setValueWithoutNotify(settings().get(keys::sound));
    if (musicSlider) musicSlider->setValueWithoutNotify(settings().get(keys::music));
    // Up over the start dialogs until a control mode is chosen.
    AdsManager::instance(engine()).Show_mRecBanner();
}

// ---------------------------------------------------------------- start dialogs

void LevelDialogs::objectiveok() {
    sound->ButtonClickSound();
    show(ObjectiveDialoge, false);
    show(controldialoge, true);
}

void LevelDialogs::chooseControlMode(bool tilt, bool wheel, glm::vec2 brakeCorner, glm::vec2 brakePosition) {
    sound->ButtonClickSound();
    Constants::starttime = true;
    Constants::tiltcontrol = tilt;
    Constants::steerwheelcontrol = wheel;
    show(controldialoge, false);
    driving->showSteering(tilt, wheel, brakeCorner, brakePosition);
    if (!cutscenedone_) {
        cutscenedone_ = true;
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

void LevelDialogs::TiltControl(engine::SceneObject&) { chooseControlMode(true, false, {0, 0}, {45, 38}); }
void LevelDialogs::ButtonControl(engine::SceneObject&) { chooseControlMode(false, false, {1, 0}, {-191, 36}); }
void LevelDialogs::SteerControl(engine::SceneObject&) { chooseControlMode(false, true, {1, 0}, {-191, 36}); }

// ---------------------------------------------------------------- the back key

void LevelDialogs::update() {
    // The phone's back key (Escape), or the game sent to the background: opens the pause dialog
    // once, and never over a level that has ended. A second press leaves the dialog up: RESUME (or
    // Return on it) plays on.
    if ((input().keyDown(engine::Key::Escape) || input().focusLost()) && !Constants::LevelOver && pauseDialoge &&
        !pauseDialoge->activeSelf())
        PauseButtonClicked(object());
}

// ---------------------------------------------------------------- pause and the ways out

void LevelDialogs::PauseButtonClicked(engine::SceneObject&) {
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

void LevelDialogs::ResumeButtonClicked(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    Pause::resume(engine());
    AdsManager::instance(engine()).Hide_mRecBanner();
    show(pauseDialoge, false);
    vehicleManager->VehiclePauseSound(true);
    sound->SoundPause(true);
}

void LevelDialogs::leaveFor(engine::SceneObject& button, int scene, bool replayCompletedLevel) {
    pressLook(button);
    sound->ButtonClickSound();
    if (replayCompletedLevel) progress::stepBackForRestart(settings(), levelCount);
    AdsManager::instance(engine()).Hide_mRecBanner();
    // Sets the time scale back to 1 first: a paused or failed level must not freeze the next one.
    Pause::loadScene(engine(), scene);
}

void LevelDialogs::RestartButtonClicked(engine::SceneObject& button) {
    leaveFor(button, engine().activeSceneIndex(), false);
}

void LevelDialogs::RestartButtonLevelComp(engine::SceneObject& button) {
    leaveFor(button, engine().activeSceneIndex(), true);
}

void LevelDialogs::NextLevelButtonClicked(engine::SceneObject& button) {
    // The completion has already moved "levelno" on.
    leaveFor(button, engine().activeSceneIndex(), false);
}

void LevelDialogs::MainMenuClicked(engine::SceneObject& button) { leaveFor(button, kMainMenuScene, false); }

// ---------------------------------------------------------------- rating and links

void LevelDialogs::feedBack(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    settings().set(keys::rateuscount, -1);
    platform().openLink(AdsManager::instance(engine()).rateUsLink);
}

void LevelDialogs::RateUsDialogeLikeIt(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    settings().set(keys::rateuscount, -1);
    show(rateusDialoge, false);
    show(GameCompleteDialoge, true);
    platform().openLink(AdsManager::instance(engine()).rateUsLink);
}

void LevelDialogs::RateUsDialogeBack(engine::SceneObject& button) {
    pressLook(button);
    sound->ButtonClickSound();
    show(rateusDialoge, false);
    show(GameCompleteDialoge, true);
}

void LevelDialogs::OtherRateUs(const std::string& link) {
    sound->ButtonClickSound();
    platform().openLink(link);
}

void LevelDialogs::proDravlinLink() {
    sound->ButtonClickSound();
    platform().openLink(promotionLink);
}

// ---------------------------------------------------------------- volume sliders

void LevelDialogs::onSoundSlider(float value) {
    settings().set(keys::sound, value);
    sound->ResetAudioSources();
}

void LevelDialogs::onMusicSlider(float value) {
    settings().set(keys::music, value);
    sound->ResetAudioSources();
}

}  // namespace game
