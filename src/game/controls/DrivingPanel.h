// The play scene's driving controls: pedals, gears and handbrake, the steering buttons, horn,
// radio, camera and the indicators. The keyboard driver, the stop zones and the buttons the control
// panel builds all press through these handlers.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace engine::render {
class Light;
}

namespace game {

class SoundManager;
class VehicleStandardInput;

class DrivingPanel : public engine::Component {
public:
    engine::Handle<VehicleStandardInput> vehiclecontrols;  // set by setDefaultControls
    engine::Handle<engine::SceneObject> backlights;       // set by setDefaultControls
    engine::Handle<engine::SceneObject> carsignals;       // set by setDefaultControls
    engine::SceneObject* gearDrive = nullptr;
    engine::SceneObject* gearReverse = nullptr;
    engine::SceneObject* gearBox = nullptr;
    engine::SceneObject* handBreak = nullptr;
    engine::SceneObject* steercontrols = nullptr;
    engine::SceneObject* steerbuttoncontrols = nullptr;
    engine::SceneObject* leftSignalActiveBtn = nullptr;
    engine::SceneObject* rightSignalActiveBtn = nullptr;
    engine::SceneObject* parkingSignalActiveBtn = nullptr;
    engine::SceneObject* race = nullptr;
    engine::SceneObject* Brake = nullptr;
    SoundManager* sound = nullptr;
    engine::render::Light* directionalLight = nullptr;  // its shadows follow the graphics setting
    int gearNo = 0;
    bool racePressed = false;
    bool brakePressed = false;
    bool isactive = false;  // an indicator or the hazard lights are blinking

    // The bus the controls drive: its input adapter, brake lights and indicator lamps.
    void setDefaultControls(engine::SceneObject& vehicle);
    // The steering of the chosen control mode, and the brake pedal where that mode wants it.
    void showSteering(bool tilt, bool wheel, glm::vec2 brakeCorner, glm::vec2 brakePosition);

    void RaceButtonPressed();
    void RaceButtonReleased();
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
    void leftSignal(engine::SceneObject& button);
    void rightSignal(engine::SceneObject& button);
    void ParkingSignal(engine::SceneObject& button);

protected:
    void start() override;
    void update() override;

private:
    enum class Signal { Left, Right, Hazard };
    void switchSignal(Signal which);
    engine::Routine blink(engine::SceneObject* lamps, engine::SceneObject* overlay);

    engine::RoutineId blinking_{};
};

}  // namespace game
