// The loading scene: the ad service comes up here, once per process, and moves the game on.
// Scene 1's stand-in keeps the chain runnable until the main menu replaces it.
#include "scenes/loading_scene.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "services/AdsManager.h"
#include "services/service_templates.h"

namespace game::scenes {
namespace {

// Asks for the banner as the menu will, half a second in, and lets a developer try the other
// placements from the keyboard: M the MRec, I an interstitial, R a rewarded video.
class MainMenuStandIn : public engine::Component {
protected:
    void start() override {
        engine::debugLog("main menu: not built yet; this scene stands in for it");
        invoke("showBanner", 0.5f, [this] { AdsManager::instance(engine()).ShowBanner(); });
    }
    void update() override {
        const engine::Input& in = input();
        AdsManager* ads = AdsManager::Instance;
        if (!ads) return;
        if (in.keyDown(engine::Key::M)) {
            mrecShown_ = !mrecShown_;
            mrecShown_ ? ads->Show_mRecBanner() : ads->Hide_mRecBanner();
        }
        if (in.keyDown(engine::Key::I)) ads->ShowInterstitial();
        if (in.keyDown(engine::Key::R)) ads->ShowRewardedVideo();
    }

private:
    bool mrecShown_ = false;
};

// A full-screen backdrop with one line of text, and a help line under it when there is one.
void buildCard(engine::SceneObject& root, const std::string& line, const std::string& hint = "") {
    engine::SceneObject& card = content::ui::canvas(root, "Canvas", content::ui::layers::screen).object();
    content::ui::backdrop(card, "Backdrop", content::ui::colours::backdrop);
    engine::SceneObject& text = content::ui::element(card, "Text", {.size = {900, 120}});
    content::ui::label(text, "Label", line, {.size = 56.0f});
    if (hint.empty()) return;
    engine::SceneObject& help = content::ui::element(card, "Hint",
                                                     {.anchor = content::ui::anchors::bottomCentre,
                                                      .pivot = content::ui::anchors::bottomCentre,
                                                      .position = {0, 40}, .size = {1100, 60}});
    content::ui::label(help, "Label", hint, {.size = 30.0f, .colour = content::ui::colours::hint});
}

}  // namespace

void buildLoadingScene(engine::SceneObject& root) {
    // A service that is already live (only when scene 0 is loaded a second time) makes this copy
    // destroy itself.
    root.engine().instantiate(kAdsManagerTemplate);
    buildCard(root, "Loading...");
}

void buildMainMenuStandIn(engine::SceneObject& root) {
    root.createChild("MainMenuStandIn").addComponent<MainMenuStandIn>();
    buildCard(root, "Main menu (not built yet)", "M shows or hides the MRec, I an interstitial, R a rewarded video");
}

void buildMenuStandIn(engine::SceneObject& root, const std::string& name) {
    buildCard(root, name + " (not built yet)", "busgame --mode career|free --level N --vehicle N opens the play scene");
}

}  // namespace game::scenes
