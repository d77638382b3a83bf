// The real play scene, built from the shipped content, in a headless engine with the services a
// run has, and the few moves a player makes: confirm the objective, pick a control mode, press a
// key, let the opening flight play out.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "controls/DrivingPanel.h"
#include "controls/LevelDialogs.h"
#include "core/Constants.h"
#include "level/LevelManager.h"
#include "core/pause.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "cutscene/cutscene.h"
#include "engine/audio/headless_audio.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/engine_system.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "frontend/ModeSelection.h"
#include "review/review_service.h"
#include "scenes/play_scene.h"
#include "scenes/scene_table.h"
#include "services/services_setup.h"
#include "support/temp_folder.h"
#include "support/frames.h"

namespace playtest {

constexpr double kFrame = 1.0 / 60.0;

// Loaded once for the whole program: every test builds its scenes from the same content.
inline const game::content::GameContent& content() {
    static const game::content::GameContent c = game::content::loadGameContent(engine::content::contentFolder());
    return c;
}

// Keys pressed for one frame, as a keyboard would.
class Keys : public engine::EngineSystem {
public:
    void press(engine::Key key) { pending_.push_back(key); }
    void pollInput(engine::Input& input) override {
        for (engine::Key k : held_) input.setKey(k, false);
        held_ = std::move(pending_);
        pending_.clear();
        for (engine::Key k : held_) input.setKey(k, true);
    }

private:
    std::vector<engine::Key> pending_, held_;
};

class PlayScene : public ::testing::Test {
protected:
    testsupport::TempFolder data;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    Keys* keys = nullptr;
    engine::audio::HeadlessAudio* audio = nullptr;
    game::PlaySceneParts parts;  // of the play scene loaded last
    int playLoads = 0;
    std::unique_ptr<engine::LogCapture> log = std::make_unique<engine::LogCapture>();

    PlayScene() {
        game::ModeSelection::freeMode = false;
        game::Constants::passenger = 0;
        game::registerScenes(*engine, content());
        game::setUpServices(*engine, content().services, {data.path(), true, false});
        keys = static_cast<Keys*>(&engine->adoptSystem(std::make_unique<Keys>()));
        audio = static_cast<engine::audio::HeadlessAudio*>(
            &engine->adoptSystem(std::make_unique<engine::audio::HeadlessAudio>()));
        // The menus stand empty: a test that leaves the play scene only looks at where it went.
        std::vector<engine::Engine::SceneBuilder> table(game::sceneNumbers::play, [](engine::SceneObject&) {});
        table.push_back([this](engine::SceneObject& root) {
            parts = game::buildPlayScene(root, content());
            ++playLoads;
        });
        engine->setSceneTable(std::move(table));
        // As a player arrives: the main menu has given the settings their first values.
        game::progress::applyMainMenuFirstValues(store());
    }
    ~PlayScene() override {
        engine.reset();
        game::ModeSelection::freeMode = false;
    }

    engine::SettingsStore& store() { return engine->settings(); }

    // The play scene of a career level, as level selection leaves the store.
    void startLevel(int level, int unlocked = 30) {
        store().set(game::keys::levelno, level);
        store().set(game::keys::unlocklevelno, unlocked);
        load();
    }
    void startFree() {
        game::ModeSelection::freeMode = true;
        load();
    }
    // A load asked for between frames happens at the end of the next one, once a frame has run.
    void load() {
        const int before = playLoads;
        engine->loadScene(game::sceneNumbers::play);
        while (playLoads == before) frames(1);
        frames(1);
    }

    void frames(int n) { testsupport::runFrames(*engine, n, kFrame); }
    void seconds(double s) { testsupport::runSeconds(*engine, s, kFrame); }

    game::DrivingPanel& panel() { return *parts.panel; }
    game::LevelDialogs& levelDialogs() { return *parts.levelDialogs; }
    engine::SceneObject& bus() { return parts.garage->child(static_cast<size_t>(store().get(game::keys::vehicle))); }
    void click(engine::SceneObject* button) { button->getComponent<engine::ui::Button>()->simulateClick(); }

    // Objective confirmed (career), a control mode chosen: the opening flight starts.
    void choose(engine::SceneObject* choice) {
        if (parts.dialogs.objective->activeSelf()) click(parts.dialogs.objective->findChild("card/ok"));
        click(choice);
        frames(1);
    }
    void chooseButtons() { choose(parts.dialogs.buttonsChoice); }
    // Until the bus is handed over at the end of the flight.
    void flyIn() {
        for (int i = 0; i < 60 * 20 && !parts.controls.vehicleControls->activeSelf(); ++i) frames(1);
        ASSERT_TRUE(parts.controls.vehicleControls->activeSelf()) << "the flight never ended";
    }
    void startDriving(int level = 3, int unlocked = 30) {
        startLevel(level, unlocked);
        chooseButtons();
        flyIn();
    }

    size_t analyticsLines(const std::string& event) const {
        std::ifstream in(data / "analytics.jsonl");
        size_t n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + event + "\"") != std::string::npos) ++n;
        return n;
    }
    size_t reviewRequests() const { return engine::review::ReviewService::of(*engine)->requestCount(); }
};

}  // namespace playtest
