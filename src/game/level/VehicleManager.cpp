// The chosen bus from the garage: shown, tagged "Player", bound to camera and panel, frozen for the
// opening move and handed over after it; its own sounds follow the stored effects volume.
#include "level/VehicleManager.h"

#include "controls/DrivingPanel.h"
#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "cutscene/cutscene.h"
#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/settings_store.h"
#include "engine/wiring.h"
#include "presentation/CameraController.h"
#include "presentation/CameraFading.h"
#include "presentation/SoundManager.h"
#include "vehicle/vehicle_audio.h"

namespace game {

namespace {

constexpr float kFreezeDelaySeconds = 1.0f;

void setVehicleSounds(engine::SceneObject& vehicle, bool on) {
    if (auto* audio = vehicle.getComponent<engine::vehicle::VehicleAudio>()) audio->setEnabled(on);
    if (auto* extra = vehicle.findChild(names::child::extraAudio)) extra->setActive(on);
}

void setKinematic(engine::SceneObject& vehicle, bool kinematic) {
    vehicle.getComponent<engine::RigidBody>()->setKinematic(kinematic);
}

}  // namespace

void VehicleManager::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(campos), BUSGAME_WIRED(controls), BUSGAME_WIRED(sound),
                                 BUSGAME_WIRED(vehicleControlsUI), BUSGAME_WIRED(cutcontrol)});
    vehiclenum = settings().get(keys::vehicle);
    selectedVehicle = &object().child(static_cast<size_t>(vehiclenum));
    selectedVehicle->setActive(true);
    selectedVehicle->setTag(names::tag::player);
    campos->SetDefaultCam(*selectedVehicle);
    controls->setDefaultControls(*selectedVehicle);
    // Game time: a slowed clock stretches the delay and a stopped one holds it.
    invoke("InActiveVehicle", kFreezeDelaySeconds, [this] { InActiveVehicle(); });
    CheckSounds();
}

void VehicleManager::CheckSounds() { setVehicleSounds(*selectedVehicle, settings().get(keys::sound) != 0.0f); }

void VehicleManager::InActiveVehicle() { setKinematic(*selectedVehicle, true); }

void VehicleManager::ActiveVehicle() {
    engine::debugLog("active Vehicle");
    // A flight skipped within the first second would otherwise be followed by the freeze, and the
    // bus would stay frozen for the rest of the level.
    cancelInvoke("InActiveVehicle");
    setKinematic(*selectedVehicle, false);
    CameraFading::instance->Camerafade(1.0f);
    vehicleControlsUI->setActive(true);
    sound->SetBackClip();
    VehiclePauseSound(true);
    if (Skipbtn) {
        Skipbtn->destroy();
        Skipbtn = nullptr;
    }
}

void VehicleManager::EndCutScene() {
    if (children) {
        children->destroy();
        children = nullptr;
    }
    cutcontrol->end();
}

void VehicleManager::VehiclePauseSound(bool temp) {
    // An effects volume of 0 keeps the bus silent through every pause and resume.
    if (settings().get(keys::sound) != 0.0f) setVehicleSounds(*selectedVehicle, temp);
}

void VehicleManager::NextVehicle() {
    const int count = static_cast<int>(object().childCount());
    vehiclenum = vehiclenum < count - 1 ? vehiclenum + 1 : 0;
    // The bus that was current stays shown and tagged.
    selectedVehicle = &object().child(static_cast<size_t>(vehiclenum));
    selectedVehicle->setActive(true);
    selectedVehicle->setTag(names::tag::player);
    campos->SetDefaultCam(*selectedVehicle);
    controls->setDefaultControls(*selectedVehicle);
}

}  // namespace game
