// The play scene's control panel: the handlers of the on-screen controls (control-mode choice,
// pedals, gears, handbrake, steering buttons, horn, radio, camera, indicators) and of the in-level
// dialogs (pause, restart, next level, main menu, rate us, volume sliders, the back key).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace engine::render {
// Declared only by name, since the panel keeps nothing but pointers and handles to such types; a
// source file that calls into one needs its full header.
class Light;
}
namespace engine::cutscene {
class Cutscene;
}
namespace engine::ui {
class Slider;
}

namespace game {

class SoundManager;
class PlayerVehicle;
class VehicleStandardInput;

// One component serves both the driving controls and the level's dialogs. Its plain pointers start
// null and must be assigned before a handler dereferences them, while the handles cover objects
// that arrive with the vehicle or are destroyed during play.
class GameControl : public engine::Component {
public:
    // Driving side.
    engine::Handle<VehicleStandardInput> vehiclecontrols;  // set by setDefaultControls
    engine::SceneObject* gearDrive = nullptr;
    engine::SceneObject* gearReverse = nullptr;
    engine::SceneObject* gearBox = nullptr;
    engine::SceneObject* handBreak = nullptr;
    engine::SceneObject* controldialoge = nullptr;
    engine::SceneObject* steercontrols = nullptr;
    engine::SceneObject* steerbuttoncontrols = nullptr;
    // Starts at 0. GearIndicator reads the field of this name on DrivingPanel as 1 for R and
    // anything else for D, but only when the stored traction is 2.
    int gearNo = 0;
    SoundManager* sound = nullptr;
    engine::Handle<engine::SceneObject> backlights;  // set by setDefaultControls
    engine::Handle<engine::SceneObject> carsignals;  // set by setDefaultControls
    engine::SceneObject* pauseDialoge = nullptr;
    engine::SceneObject* ObjectiveDialoge = nullptr;
    engine::SceneObject* leftSignalActiveBtn = nullptr;
    engine::SceneObject* rightSignalActiveBtn = nullptr;
    engine::SceneObject* parkingSignalActiveBtn = nullptr;
    engine::SceneObject* race = nullptr;
    bool racePressed = false;
    engine::SceneObject* Brake = nullptr;
    bool brakePressed = false;
    PlayerVehicle* vehicleManager = nullptr;
    int levelCount = 0;  // career levels, for the restart after a completion
    engine::cutscene::Cutscene* cutScene = nullptr;
    bool cutscenedone = false;
    bool isactive = false;
    // Destroyed by the hand-over, so held as a handle that then reads null.
    engine::Handle<engine::SceneObject> skipBtn;
    engine::render::Light* directionalLight = nullptr;
    // Dialog side.
    engine::SceneObject* rateusDialoge = nullptr;
    engine::SceneObject* GameCompleteDialoge = nullptr;
    engine::ui::Slider* soundSlider = nullptr;
    engine::ui::Slider* musicSlider = nullptr;
    std::string promotionLink;  // the store page of the maker's other game

    // Until this has run, the three handles it sets are still default ones, so handlers that use
    // the bus depend on it coming first.
    void setDefaultControls(engine::SceneObject& vehicle);
    void objectiveok();
    void TiltControl(engine::SceneObject& button);
    void ButtonControl(engine::SceneObject& button);
    void SteerControl(engine::SceneObject& button);
    void RaceButtonPressed();
    void RaceButtonReleased();
    // The names cross over: KeyboardPanelDriver pairs DrivingPanel's Reverse handlers with the
    // Brake pedal and its Break handlers with handBreak. The pedal is named for reverse because it
    // drives a standing automatic bus backwards.
    void ReverseButtonPressed();
    void ReverseButtonReleased();
    void BreakButtonPressed();
    void BreakButtonReleased();
    void GearPress();
    void LeftButtonPressed(engine::SceneObject& button);
    void LeftButtonReleased(engine::SceneObject& button);
    void RightButtonPressed(engine::SceneObject& button);
    void RightButtonReleased(engine::SceneObject& button);
    void HornBtnClick(engine::SceneObject& button);
    void HornBtnOff(engine::SceneObject& button);
    void radiobtn();
    void CameraSwitchPressed(engine::SceneObject& button);
    void CameraSwitchReleased(engine::SceneObject& button);
    void ButtonReleased(engine::SceneObject& button);
    void leftSignal(engine::SceneObject& button);
    void rightSignal(engine::SceneObject& button);
    void ParkingSignal(engine::SceneObject& button);

    void PauseButtonClicked(engine::SceneObject& button);
    void ResumeButtonClicked(engine::SceneObject& button);
    void RestartButtonClicked(engine::SceneObject& button);
    void RestartButtonLevelComp(engine::SceneObject& button);
    void NextLevelButtonClicked(engine::SceneObject& button);
    void MainMenuClicked(engine::SceneObject& button);
    void feedBack(engine::SceneObject& button);
    void RateUsDialogeLikeIt(engine::SceneObject& button);
    void RateUsDialogeBack(engine::SceneObject& button);
    void OtherRateUs(const std::string& link);
    void proDravlinLink();
    void DefaultSettingSet();
    void onSoundSlider(float value);
    void onMusicSlider(float value);

protected:
    void start() override;
    void update() override;

private:
    enum class Signal { Left, Right, Hazard };
    // Two flags encode three modes. LevelDialogs passes tilt true and wheel false for tilting,
    // both false for buttons, and tilt false and wheel true for the wheel; the brake sits at
    // corner (0, 0) for tilting and (1, 0) otherwise.
    void chooseControlMode(bool tilt, bool wheel, glm::vec2 brakeCorner, glm::vec2 brakePosition);
    // Takes a single value, so Hazard is a choice of its own rather than Left and Right combined.
    void switchSignal(Signal which);
    // Both arguments are plain pointers, which do not turn null when their object is destroyed as
    // a handle does, so the routine must not outlive either object.
    engine::Routine blink(engine::SceneObject* lamps, engine::SceneObject* overlay);
    void leaveFor(engine::SceneObject& button, int scene, bool replayCompletedLevel);

    // Room for one routine only: overwriting the id while a blink still runs loses the means to
    // stop it.
    engine::RoutineId blinking_{};
};

}  // namespace game
