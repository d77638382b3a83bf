// The main menu (scene 1): first-run settings, the settings dialog with its sliders and toggles, the
// exit dialog on the back key, the outbound links, the banner, and the way on to mode selection.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class SceneObject;
namespace ui {
class Slider;
}
}  // namespace engine

namespace game {

class SoundManager;

class MainMenuScipt : public engine::Component {
public:
    SoundManager* sound = nullptr;
    engine::SceneObject* splash = nullptr;  // hidden by splashdisable
    engine::SceneObject* Exitdialoge = nullptr;
    engine::SceneObject* SettingDialoge = nullptr;
    engine::SceneObject* TAuto = nullptr;        // shown while the transmission is automatic
    engine::SceneObject* TManual = nullptr;      // shown while it is manual
    engine::SceneObject* graphicsHigh = nullptr;
    engine::SceneObject* graphicsLow = nullptr;
    engine::SceneObject* graphicsAuto = nullptr;  // shown while the picture's size follows the frame rate
    engine::ui::Slider* soundSlider = nullptr;   // effects volume
    engine::ui::Slider* musicSlider = nullptr;

    void PlayClicked(engine::SceneObject& obj);
    void SettingBtn();
    void SettingDialogeClose();
    void onSoundSlider(float value);
    void onMusicSlider(float value);
    void GraphicsBtn();
    void TransmissionNext();
    void ExitYes();
    void ExitNo();
    void MoreApps(engine::SceneObject& obj);
    void feedBack(engine::SceneObject& obj);
    void openPrivacy();
    void DefaultSet();
    // The splash goes 2.5 s after this starts; the scene starts it when it shows the splash.
    void startSplashdisable();

protected:
    void start() override;
    void update() override;

private:
    void SceneChange();
    void DisableSettingDialoge();
    void showBanner();
    void showGraphics(int value);  // the mark of the stored graphics quality, the others hidden
    engine::Routine splashdisable();
};

}  // namespace game
