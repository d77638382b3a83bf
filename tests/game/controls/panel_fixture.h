// The play scene's panel among real neighbours: a bus with its input adapter, the sound manager
// on a bookkeeping audio output, vehicle activation (its start-up left out: the tests hand the bus
// over themselves), the opening move's cutscene, and the controls and dialogs as the builders
// make them. Scene 5 is the panel's; the others are empty, so a load shows where a button leads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/DrivingPanel.h"
#include "controls/KeyboardPanelDriver.h"
#include "controls/LevelDialogs.h"
#include "controls/ObjectiveTyping.h"
#include "controls/VehicleStandardInput.h"
#include "controls/control_panel.h"
#include "controls/play_dialogs.h"
#include "core/Constants.h"
#include "core/scene_names.h"
#include "level/VehicleManager.h"
#include "core/settings_keys.h"
#include "cutscene/cutscene.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/deferred_clip.h"
#include "engine/audio/headless_audio.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "game/controls/held_keys.h"
#include "platform/vehicle/vehicle_fixture.h"
#include "presentation/SoundManager.h"
#include "scenes/spawn_bus.h"
#include "services/AdsManager.h"
#include "support/frames.h"

namespace controlstest {

constexpr int kPlayScene = 5;
constexpr double kFrame = 1.0 / 60.0;

inline engine::audio::ClipPtr namedClip(const std::string& name) {
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    clip->samples.assign(4410, 0.0f);  // a tenth of a second
    return clip;
}

struct PanelScene : ::testing::Test {
    engine::Engine engine;
    engine::audio::HeadlessAudio& audio =
        static_cast<engine::audio::HeadlessAudio&>(engine.adoptSystem(std::make_unique<engine::audio::HeadlessAudio>()));
    HeldKeys keys{engine};
    std::vector<std::string> openedLinks;
    int builds = 0;
    int stops = 2;  // what the level's start-up would have drawn

    game::DrivingPanel* panel = nullptr;
    game::LevelDialogs* levelDialogs = nullptr;
    game::SoundManager* sound = nullptr;
    game::VehicleManager* vehicles = nullptr;
    game::VehicleStandardInput* adapter = nullptr;
    engine::cutscene::Cutscene* cutscene = nullptr;
    engine::render::Light* sun = nullptr;
    game::BusParts bus;
    game::ControlPanelParts controls;
    game::PlayDialogParts dialogs;

    // Settings a test wants before the scene starts go in first; then open() builds it.
    void SetUp() override {
        game::Constants::reset();
        engine.platform().setLinkHandler([this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        });
        std::vector<engine::Engine::SceneBuilder> table(6, [](engine::SceneObject&) {});
        table[kPlayScene] = [this](engine::SceneObject& root) { build(root); };
        engine.setSceneTable(std::move(table));
        // As the main menu leaves them on a first run.
        engine.settings().set(game::keys::sound, 1.0f);
        engine.settings().set(game::keys::music, 1.0f);
    }
    void TearDown() override { game::Constants::reset(); }

    // Loads the panel's scene (at once before the first frame, else at the end of one) and runs
    // its first frame.
    void open() {
        engine.loadScene(kPlayScene);
        frames(engine.time().frameCount == 0 ? 1 : 2);
    }
    void frames(int n) { testsupport::runFrames(engine, n, kFrame); }
    // What the hand-over does for the controls: shows them and takes the skip button away.
    void handOver() {
        controls.vehicleControls->setActive(true);
        controls.skip->destroy();
        frames(1);
    }
    engine::audio::AudioSource& effects() { return *sound->source2; }
    engine::audio::AudioSource& music() { return *sound->source1; }
    size_t started(const std::string& clip) const {
        size_t n = 0;
        for (const auto& s : audio.starts()) n += s.clip == clip;
        return n;
    }
    void click(engine::SceneObject& button) { button.getComponent<engine::ui::Button>()->simulateClick(); }

private:
    void build(engine::SceneObject& root) {
        ++builds;
        root.createChild("Constants").addComponent<game::Constants>();

        auto& soundObject = root.createChild(game::names::object::soundManager);
        auto& musicSource = soundObject.createChild("music").addComponent<engine::audio::AudioSource>();
        auto& effectsSource = soundObject.createChild("effects").addComponent<engine::audio::AudioSource>();
        sound = &soundObject.addComponent<game::SoundManager>();
        sound->source1 = &musicSource;
        sound->source2 = &effectsSource;
        sound->buttonclick = namedClip("click");
        sound->HornSoundclip = namedClip("horn");
        sound->signalClip = namedClip("tick");
        // Songs are made when first heard; these are made at once from the named clips.
        auto song = [](const std::string& name) {
            return std::make_shared<engine::audio::DeferredClip>(name, 1.0, [name] { return namedClip(name); });
        };
        sound->radiosounds = {song("radio0"), song("radio1")};
        sound->background = song("background");

        auto& ground = root.createChild("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>(glm::vec3(400, 1, 400));
        auto& garage = root.createChild("VehicleManager");
        bus = game::spawnBus(garage, {.vehicle = vehicle_test::buses().at(0), .tag = game::names::tag::player});
        adapter = &bus.root->addComponent<game::VehicleStandardInput>();
        // Vehicle activation's own start-up belongs to its tests; here it only switches sounds.
        vehicles = &garage.addComponent<game::VehicleManager>();
        vehicles->setEnabled(false);
        vehicles->selectedVehicle = bus.root;
        vehicles->sound = sound;

        sun = &root.createChild("Sun").addComponent<engine::render::Light>();
        auto& opening = root.createChild("OpeningMove");
        cutscene = &opening.addComponent<engine::cutscene::Cutscene>();
        cutscene->setTarget(&root.createChild("CameraStandIn"));
        cutscene->setTimeline(engine::cutscene::CameraTimeline({engine::cutscene::CameraKey{0.0f}, engine::cutscene::CameraKey{2.0f}}));

        auto& panelObject = root.createChild("Controls");
        panel = &panelObject.addComponent<game::DrivingPanel>();
        panel->sound = sound;
        panel->directionalLight = sun;
        levelDialogs = &panelObject.addComponent<game::LevelDialogs>();
        levelDialogs->driving = panel;
        levelDialogs->levelCount = 30;
        levelDialogs->sound = sound;
        levelDialogs->vehicleManager = vehicles;
        levelDialogs->cutScene = cutscene;
        controls = game::buildControlPanel(root, *panel, {.cameras = nullptr, .vehicles = vehicles, .dialogs = levelDialogs});
        dialogs = game::buildPlayDialogs(root, *levelDialogs, {.stopCount = [this] { return stops; }});
        adapter->steer = controls.wheel;
        panel->setDefaultControls(*bus.root);
    }
};

}  // namespace controlstest
