// The front end's four real scenes at their build numbers, with the local ad SDK, the shipped
// vehicles and an empty scene standing in for the play scene, driven frame by frame.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_sdk.h"
#include "content/game_content.h"
#include "engine/engine.h"
#include "engine/engine_system.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "frontend/ModeSelection.h"
#include "scenes/level_selection_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/mode_selection_scene.h"
#include "scenes/vehicle_selection_scene.h"
#include "services/AdsManager.h"
#include "services/service_templates.h"
#include "support/frames.h"

namespace frontendtest {

constexpr double kFrame = 1.0 / 60.0;

inline const game::content::GameContent& shippedContent() {
    static const game::content::GameContent content =
        game::content::loadGameContent(std::filesystem::path(BUSGAME_SOURCE_DIR) / "data");
    return content;
}

// What a device gives at the start of a frame: a key that goes down (and up in the next frame), a
// button pressed and released.
struct InputFeed : engine::EngineSystem {
    engine::Key down = engine::Key::Unknown, held = engine::Key::Unknown;
    engine::ui::Button* click = nullptr;
    void pollInput(engine::Input& in) override {
        if (held != engine::Key::Unknown) in.setKey(held, false);
        held = std::exchange(down, engine::Key::Unknown);
        if (held != engine::Key::Unknown) in.setKey(held, true);
        if (auto* b = std::exchange(click, nullptr)) b->simulateClick();
    }
};

struct FrontEnd : ::testing::Test {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::ads::AdSdk* sdk = nullptr;
    std::vector<std::string> linksOpened;
    InputFeed* feed = nullptr;
    bool running = false;  // a frame has run: scene loads wait for the end of one
    const game::content::GameContent* content = &shippedContent();  // what the scenes are built from

    FrontEnd() {
        feed = static_cast<InputFeed*>(&engine->adoptSystem(std::make_unique<InputFeed>()));
        game::ModeSelection::freeMode = false;  // as when the application starts
        sdk = &engine::ads::AdSdk::install(*engine);
        game::AdsManagerSettings ads;
        ads.bannerAdUnitId = "banner-unit";
        ads.mRecAdUnitId = "mrec-unit";
        ads.interstitialAdUnitId = "interstitial-unit";
        ads.rewardedAdUnitId = "rewarded-unit";
        ads.moreAppsLink = "https://example.com/more";
        ads.rateUsLink = "https://example.com/rate";
        game::registerAdsManagerTemplate(*engine, ads);
        engine->platform().setLinkHandler([this](const std::string& url) {
            linksOpened.push_back(url);
            return true;
        });
        engine->setSceneTable({
            [](engine::SceneObject&) {},
            [this](engine::SceneObject& root) { game::scenes::buildMainMenu(root, *content); },
            [this](engine::SceneObject& root) { game::scenes::buildModeSelection(root, *content); },
            [this](engine::SceneObject& root) { game::scenes::buildLevelSelection(root, *content); },
            [this](engine::SceneObject& root) { game::scenes::buildVehicleSelection(root, *content); },
            [](engine::SceneObject&) {},
        });
    }
    ~FrontEnd() override {
        engine.reset();
        game::ModeSelection::freeMode = false;
    }

    // Loads scene `n` and runs its first frame.
    void open(int n) {
        engine->loadScene(n);
        if (running) frames(1);  // the load happens at the end of this one
        frames(1);
    }
    void frames(int n) {
        testsupport::runFrames(*engine, n, kFrame);
        running = running || n > 0;
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    int scene() const { return engine->activeSceneIndex(); }
    engine::SettingsStore& store() { return engine->settings(); }

    // The scene's object at `path` (names separated by '/'), searched from every top-level object.
    engine::SceneObject& find(const std::string& path) {
        engine::SceneObject& root = engine->sceneRoot();
        const size_t slash = path.find('/');
        const std::string top = path.substr(0, slash);
        for (size_t i = 0; i < root.childCount(); ++i) {
            if (root.child(i).name() != top) continue;
            if (slash == std::string::npos) return root.child(i);
            if (auto* o = root.child(i).findChild(path.substr(slash + 1))) return *o;
        }
        ADD_FAILURE() << "no object " << path;
        return root;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = find(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // A press and release of the button at the start of the next frame, which runs.
    void press(const std::string& path) {
        feed->click = &component<engine::ui::Button>(path);
        frames(1);
    }
    // The key goes down in the next frame, which runs.
    void key(engine::Key k) {
        feed->down = k;
        frames(1);
    }
    size_t journalCount(const std::string& entry) const {
        return static_cast<size_t>(std::count(sdk->journal().begin(), sdk->journal().end(), entry));
    }
};

}  // namespace frontendtest
