// The loading scene: the ad service comes up here, once per process, and moves the game on.
// Scene 1's stand-in keeps the chain runnable until the main menu replaces it.
#include "scenes/loading_scene.h"

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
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

// A full-screen backdrop with one line of text.
void buildCard(engine::SceneObject& root, const std::string& line, const std::string& hint = "") {
    engine::SceneObject& card = root.createChild("Canvas");
    card.addComponent<engine::ui::Canvas>();
    engine::SceneObject& back = card.createChild("Backdrop");
    back.addComponent<engine::ui::RectTransform>().stretch();
    auto& image = back.addComponent<engine::ui::Image>();
    image.colour = {0.11f, 0.2f, 0.33f, 1.0f};
    image.raycastTarget = false;
    engine::SceneObject& label = card.createChild("Text");
    label.addComponent<engine::ui::RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120});
    auto& text = label.addComponent<engine::ui::Text>();
    text.setText(line);
    text.fontSize = 56.0f;
    text.bestFit = true;
    text.raycastTarget = false;
    if (hint.empty()) return;
    engine::SceneObject& help = card.createChild("Hint");
    help.addComponent<engine::ui::RectTransform>().place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {1100, 60});
    auto& helpText = help.addComponent<engine::ui::Text>();
    helpText.setText(hint);
    helpText.fontSize = 30.0f;
    helpText.colour = {0.8f, 0.85f, 0.95f, 1.0f};
    helpText.raycastTarget = false;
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

}  // namespace game::scenes
