// A bus with its stop component among real neighbours (panel, cameras, sound manager on a
// bookkeeping audio output, the level outcome), one open stop zone and the final stop of the
// town's own spawns. Contacts are handed to the component as the physics world would.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "controls/DrivingPanel.h"
#include "controls/VehicleStandardInput.h"
#include "core/Constants.h"
#include "core/scene_names.h"
#include "level/GameCompleteScript.h"
#include "level/LevelManager.h"
#include "level/TimeerScript.h"
#include "level/VehicleManager.h"
#include "core/settings_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/vehicle/vehicle_fixture.h"
#include "presentation/CameraController.h"
#include "presentation/SmoothFollow1.h"
#include "presentation/SoundManager.h"
#include "scenes/spawn_bus.h"
#include "scenes/spawn_stop_zone.h"
#include "stops/StopZone.h"
#include "stops/characterMovement.h"
#include "stops/checkparking.h"
#include "vehicle/vehicle_controller.h"
#include "waypoints/path_mover.h"
#include "support/frames.h"

namespace stopstest {

// Provides the scene that the stop and walker tests run in. A test may first set the number of
// passengers, then calls open(), which stores the level settings, builds the objects and runs one
// frame. After that it alternates touch() with frames() and reads the outcome through fill(),
// held(), started() and the public part pointers. Those pointers are filled in while the scene is
// built, so they must not be used before open().
constexpr double kFrame = 1.0 / 60.0;

// The clip is silent; its name is what matters, since started() finds plays by it.
inline engine::audio::ClipPtr namedClip(const std::string& name) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    clip->samples.assign(441, 0.0f);
    return clip;
}

struct StopScene : ::testing::Test {
    engine::Engine engine;
    engine::audio::HeadlessAudio& audio =
        static_cast<engine::audio::HeadlessAudio&>(engine.adoptSystem(std::make_unique<engine::audio::HeadlessAudio>()));
    game::BusParts bus;
    game::checkparking* stop = nullptr;
    game::DrivingPanel* panel = nullptr;
    game::GameCompleteScript* outcome = nullptr;
    game::SoundManager* sound = nullptr;
    game::StopZoneParts zone;
    game::FinalStopParts final;
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* controls = nullptr;
    int passengers = 2;
    bool wireOutcome = true;  // false: the builder forgets the stop component's outcome

    void open(int stopsOfLevel = 2, int level = 3) {
        engine.settings().set(game::keys::levelno, level);
        engine.settings().set(game::keys::sound, 1.0f);
        game::Constants::passenger = stopsOfLevel;
        engine.setSceneTable({[this](engine::SceneObject& root) { build(root); }});
        engine.loadScene(0);
        frames(1);
    }
    void frames(int n) { testsupport::runFrames(engine, n, kFrame); }
    float fill() const { return bar->getComponent<engine::ui::Image>()->fillAmount(); }
    engine::Collider& volume(int i) const { return *zone.volumes[static_cast<size_t>(i)]->getComponent<engine::Collider>(); }
    engine::Collider& finalVolume(int i) const { return *final.volumes[static_cast<size_t>(i)]->getComponent<engine::Collider>(); }
    // Contact with the given volumes for one physics step's report, as the world sends it.
    void touch(std::initializer_list<int> which) {
        for (int i : which) stop->onTriggerStay(volume(i));
    }
    void touchAll() { touch({0, 1, 2, 3}); }
    size_t started(const std::string& clip) const {
        size_t n = 0;
        for (const auto& s : audio.starts()) n += s.clip == clip;
        return n;
    }
    bool held() const { return bus.controller->frozen(); }

private:
    void build(engine::SceneObject& root) {
        auto& soundObject = root.createChild(game::names::object::soundManager);
        sound = &soundObject.addComponent<game::SoundManager>();
        sound->source1 = &soundObject.createChild("music").addComponent<engine::audio::AudioSource>();
        sound->source2 = &soundObject.createChild("effects").addComponent<engine::audio::AudioSource>();
        sound->hurrahSound = namedClip("cheer");
        sound->traficHorn = namedClip("traffic horn");
        sound->buttonclick = namedClip("click");

        auto& ground = root.createChild("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400));
        bus = game::spawnBus(root, {.vehicle = vehicle_test::buses().at(0), .tag = game::names::tag::player});
        bus.root->addComponent<game::VehicleStandardInput>();

        auto& camera = root.createChild("Camera");
        auto& follow = camera.addComponent<game::SmoothFollow1>();
        auto& cameras = root.createChild("Cameras").addComponent<game::CameraController>();
        cameras.smooth = &follow;

        auto& panelObject = root.createChild("Controls");
        panel = &panelObject.addComponent<game::DrivingPanel>();
        panel->setEnabled(false);  // its start-up belongs to its own tests
        panel->setDefaultControls(*bus.root);

        auto& garage = root.createChild("Garage");
        auto& vehicles = garage.addComponent<game::VehicleManager>();
        vehicles.setEnabled(false);
        vehicles.selectedVehicle = bus.root;
        vehicles.sound = sound;

        auto& outcomeObject = root.createChild("Outcome");
        outcome = &outcomeObject.addComponent<game::GameCompleteScript>();
        outcome->LevelCompDialog = &root.createChild("LevelComplete");
        outcome->LevelCompDialog->setActive(false);
        outcome->LevelFailDialog = &root.createChild("LevelFailed");
        outcome->cashtext = &root.createChild("cash").addComponent<engine::ui::Text>();
        outcome->levelCount = 30;
        outcome->timetext = &root.createChild("time").addComponent<engine::ui::Text>();
        outcome->failtext = &root.createChild("fail").addComponent<engine::ui::Text>();
        auto& timer = root.createChild("Timer").addComponent<game::TimeerScript>();
        timer.setEnabled(false);
        timer.time = &root.createChild("countdown");
        timer.time->addComponent<engine::ui::Text>();
        outcome->timeerScriptRef = &timer;
        outcome->sound = sound;
        outcome->vehicleManager = &vehicles;

        bar = &root.createChild("parkingbar");
        bar->addComponent<engine::ui::Image>().setFillAmount(0.0f);
        controls = &root.createChild("controls");

        zone = game::spawnStopZone(root, {.name = "zone", .bay = {.centre = {30, 0, 0}, .entry = {}, .exit = {}}, .passengers = passengers});
        zone.root->setActive(true);
        final = game::spawnFinalStop(root, {.bay = {.centre = {-30, 0, 0}, .entry = {}, .exit = {}}, .dropPoint = {-35, 0, 5}});

        stop = &bus.root->addComponent<game::checkparking>();
        stop->parkingbar = bar;
        stop->controls = controls;
        stop->sound = sound;
        stop->gamecond = wireOutcome ? outcome : nullptr;
        stop->campos = &cameras;
        stop->controllers = panel;
        stop->levelCount = 30;
        stop->SchoolLastParking = final.root;
    }
};

}  // namespace stopstest
