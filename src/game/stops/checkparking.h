// The stop mechanic on each bus: touching a zone's four marker volumes fills the parking bar, a
// full bar serves the stop (boarding, or the final stop), and traffic cars that touch the bus stop.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace engine::ui {
class Image;
}

namespace game {

class CameraController;
class DrivingPanel;
class LevelOutcome;
class SoundManager;

class checkparking : public engine::Component {
public:
    // How much of the bar one frame of unbroken contact fills: about 20 frames to full.
    static constexpr float kFillPerFrame = 0.05f;
    static constexpr float kBoardingInterval = 0.5f;  // between two waiting passengers sent off
    static constexpr float kSettleSeconds = 2.5f;     // after the last one, before the hand-back
    static constexpr float kCompleteDelay = 1.5f;     // final stop served to level complete
    static constexpr float kTrafficResumeSpeed = 5.0f;

    bool park1 = false, park2 = false, park3 = false, park4 = false;
    engine::SceneObject* parkingbar = nullptr;  // carries the bar's Image
    engine::SceneObject* controls = nullptr;
    bool parkingcomplete = false;
    SoundManager* sound = nullptr;
    engine::Handle<engine::SceneObject> parkingobj;  // the zone whose volumes were touched last
    LevelOutcome* gamecond = nullptr;
    engine::Handle<engine::SceneObject> passenger;  // that zone's waiting passengers, while they board
    static inline bool parksucces = false;
    int passengerloadcount = 0;
    bool done = false;
    CameraController* campos = nullptr;
    bool passengerloaded = false;
    DrivingPanel* controllers = nullptr;
    engine::SceneObject* SchoolLastParking = nullptr;
    int levelCount = 0;  // career levels; the final-stop marker shows while "levelno" is one of them
    bool traficSoundOn = false;
    bool activevehicle = false;
    int count = 0;

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::Routine characterDelay();
    engine::Routine parkaccessfalse();
    engine::Routine gamecolpete();

protected:
    void start() override;
    void update() override;

private:
    void serveStop();
    void runFinalStop();
    void startBoarding();
    void handBack();
    void setHeld(bool held);
    float barFill() const;
    void setBarFill(float fill);
    engine::Handle<engine::ui::Image> bar_;  // the parking bar's fill
};

}  // namespace game
