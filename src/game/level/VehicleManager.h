// Shows the chosen bus, makes it the player's, binds camera and panel to it, holds it still while
// the opening camera move plays and hands it over afterwards; switches its own sounds.
#pragma once

#include "core/level_links.h"
#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine::cutscene {
class Cutscene;
}

namespace game {

class CameraController;
class DrivingPanel;
class SoundManager;

class VehicleManager : public engine::Component, public PlayerVehicle {
public:
    CameraController* campos = nullptr;
    DrivingPanel* controls = nullptr;
    int vehiclenum = 0;                              // set when the scene starts
    SoundManager* sound = nullptr;
    engine::SceneObject* vehicleControlsUI = nullptr;
    engine::SceneObject* children = nullptr;         // what exists only for the opening move
    engine::cutscene::Cutscene* cutcontrol = nullptr;
    engine::SceneObject* Skipbtn = nullptr;

    void CheckSounds();
    void InActiveVehicle();
    void ActiveVehicle();
    void EndCutScene() override;
    void VehiclePauseSound(bool temp) override;
    void NextVehicle();

protected:
    void start() override;
};

}  // namespace game
