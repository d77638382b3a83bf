// The main menu's operations. Every setting is written the moment it changes: the dialog has no
// confirm or cancel step.
#include "frontend/MainMenuScipt.h"

#include <string>

#include "core/pause.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "engine/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/wiring.h"
#include "presentation/SoundManager.h"
#include "presentation/graphics_quality.h"
#include "services/AdsManager.h"

namespace game {

void MainMenuScipt::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(sound), BUSGAME_WIRED(splash), BUSGAME_WIRED(Exitdialoge),
                                 BUSGAME_WIRED(SettingDialoge), BUSGAME_WIRED(TAuto), BUSGAME_WIRED(TManual),
                                 BUSGAME_WIRED(graphicsHigh), BUSGAME_WIRED(graphicsLow), BUSGAME_WIRED(graphicsAuto),
                                 BUSGAME_WIRED(soundSlider), BUSGAME_WIRED(musicSlider)});
    progress::applyMainMenuFirstValues(settings(), graphics::firstValue(engine()));
    DefaultSet();
    invoke("showBanner", 0.5f, [this] { showBanner(); });
}

void MainMenuScipt::DefaultSet() {
    const bool manual = settings().get(keys::traction) == 2;
    TAuto->setActive(!manual);
    TManual->setActive(manual);
    // Setting a slider may call its change handler, which stores the same value again.
    soundSlider->setValue(settings().get(keys::sound));
    musicSlider->setValue(settings().get(keys::music));
    showGraphics(settings().get(keys::graphics));
    sound->ResetAudioSources();
}

void MainMenuScipt::showGraphics(int value) {
    graphicsLow->setActive(value == graphics::kLow);
    graphicsAuto->setActive(value == graphics::kAutomatic);
    graphicsHigh->setActive(value != graphics::kLow && value != graphics::kAutomatic);
}

void MainMenuScipt::showBanner() { AdsManager::instance(engine()).ShowBanner(); }

void MainMenuScipt::startSplashdisable() { startRoutine(splashdisable()); }

engine::Routine MainMenuScipt::splashdisable() {
    co_await engine::wait(2.5f);
    splash->setActive(false);
}

void MainMenuScipt::PlayClicked(engine::SceneObject& /*obj*/) {
    // The button's own press look shrinks it while it is held.
    sound->ButtonClickSound();
    invoke("SceneChange", 0.0f, [this] { SceneChange(); });
}

// Goes by scene order: the menu is scene 1, so 1 + 1 opens mode selection, scene 2.
void MainMenuScipt::SceneChange() { Pause::loadScene(engine(), engine().activeSceneIndex() + 1); }

void MainMenuScipt::SettingBtn() {
    sound->ButtonClickSound();
    // The exit dialog gives way so that the two dialogs are not up together; update does the same
    // the other way round.
    if (Exitdialoge->activeSelf()) Exitdialoge->setActive(false);
    SettingDialoge->setActive(true);
}

void MainMenuScipt::SettingDialogeClose() {
    sound->ButtonClickSound();
    invoke("DisableSettingDialoge", 0.0f, [this] { DisableSettingDialoge(); });
}

void MainMenuScipt::DisableSettingDialoge() { SettingDialoge->setActive(false); }

void MainMenuScipt::onSoundSlider(float value) {
    // Stored before the reset, which is passed no volume of its own.
    settings().set(keys::sound, value);
    sound->ResetAudioSources();
}

void MainMenuScipt::onMusicSlider(float value) {
    settings().set(keys::music, value);
    sound->ResetAudioSources();
}

void MainMenuScipt::GraphicsBtn() {
    sound->ButtonClickSound();
    // High, low, automatic, and round again; a value of no meaning goes to high.
    const int now = settings().get(keys::graphics);
    const int next = now == graphics::kHigh ? graphics::kLow : now == graphics::kLow ? graphics::kAutomatic : graphics::kHigh;
    showGraphics(next);
    settings().set(keys::graphics, next);
}

void MainMenuScipt::TransmissionNext() {
    sound->ButtonClickSound();
    // Steps 1 to 2 and anything else back to 1, so presses alternate between the two.
    if (settings().get(keys::traction) == 1) {
        TAuto->setActive(false);
        TManual->setActive(true);
        settings().set(keys::traction, 2);
    } else {
        TAuto->setActive(true);
        TManual->setActive(false);
        settings().set(keys::traction, 1);
    }
    engine::debugLog("traction : " + std::to_string(settings().get(keys::traction)));
}

void MainMenuScipt::ExitYes() {
    sound->ButtonClickSound();
    platform().quit();
}

void MainMenuScipt::ExitNo() {
    sound->ButtonClickSound();
    Exitdialoge->setActive(false);
}

void MainMenuScipt::MoreApps(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    AdsManager::instance(engine()).MoreApps();
}

void MainMenuScipt::feedBack(engine::SceneObject& /*obj*/) {
    sound->ButtonClickSound();
    AdsManager::instance(engine()).RateUs();
}

void MainMenuScipt::openPrivacy() { AdsManager::instance(engine()).PrivacyPolicy(); }

void MainMenuScipt::update() {
    // Android's back key, and Escape on a desktop too: a desktop player expects a way out. A phone
    // without a back key (iOS) has nothing to press.
    if (platform().kind == engine::PlatformKind::IOS || !input().keyDown(engine::Key::Escape)) return;
    // The first press opens this dialog and a second one quits. The return keeps the lines below
    // from running if quit() comes back.
    if (Exitdialoge->activeSelf()) {
        platform().quit();
        return;
    }
    if (SettingDialoge->activeSelf()) SettingDialoge->setActive(false);
    Exitdialoge->setActive(true);
}

}  // namespace game
