// The play scene's in-level dialogs: the objective and the control-mode choice that start a level,
// pause with its volume sliders, the ways out (restart, next level, main menu), rate us, and the
// back key.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

namespace engine::cutscene {
class Cutscene;
}
namespace engine::ui {
class Slider;
}

namespace game {

class DrivingPanel;
class PlayerVehicle;
class SoundManager;

class LevelDialogs : public engine::Component {
public:
    DrivingPanel* driving = nullptr;  // shows the steering of the chosen control mode
    engine::SceneObject* ObjectiveDialoge = nullptr;
    engine::SceneObject* controldialoge = nullptr;
    engine::SceneObject* pauseDialoge = nullptr;
    engine::SceneObject* rateusDialoge = nullptr;
    engine::SceneObject* GameCompleteDialoge = nullptr;
    engine::ui::Slider* soundSlider = nullptr;
    engine::ui::Slider* musicSlider = nullptr;
    SoundManager* sound = nullptr;
    PlayerVehicle* vehicleManager = nullptr;
    engine::cutscene::Cutscene* cutScene = nullptr;
    // Destroyed by the hand-over, so held as a handle that then reads null.
    engine::Handle<engine::SceneObject> skipBtn;
    int levelCount = 0;  // career levels, for the restart after a completion
    std::string promotionLink;  // the store page of the maker's other game

    void objectiveok();
    void TiltControl(engine::SceneObject& button);
    void ButtonControl(engine::SceneObject& button);
    void SteerControl(engine::SceneObject& button);

    void PauseButtonClicked(engine::SceneObject& button);
    void ResumeButtonClicked(engine::SceneObject& button);
    void RestartButtonClicked(engine::SceneObject& button);
    void RestartButtonLevelComp(engine::SceneObject& button);
    void NextLevelButtonClicked(engine::SceneObject& button);
    void MainMenuClicked(engine::SceneObject& button);
    void feedBack(engine::SceneObject& button);
    void RateUsDialogeLikeIt(engine::SceneObject& button);
    void RateUsDialogeBack(engine::SceneObject& button);
    // Link buttons a dialog's layout may carry; today's dialogs have none.
    void OtherRateUs(const std::string& link);
    void proDravlinLink();
    void onSoundSlider(float value);
    void onMusicSlider(float value);

protected:
    void start() override;
    void update() override;

private:
    void chooseControlMode(bool tilt, bool wheel, glm::vec2 brakeCorner, glm::vec2 brakePosition);
    void leaveFor(engine::SceneObject& button, int scene, bool replayCompletedLevel);

    bool cutscenedone_ = false;  // the opening move has been started, by the first choice
};

}  // namespace game
