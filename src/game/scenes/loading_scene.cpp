// The loading scene: the ad service comes up here, once per process, and moves the game on.
// Scene 1's stand-in keeps the chain runnable until the main menu replaces it.
#include "scenes/loading_scene.h"

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/service_templates.h"

namespace game::scenes {
namespace {

class MainMenuStandIn : public engine::Component {
protected:
    void start() override { engine::debugLog("main menu: not built yet; this scene stands in for it"); }
};

// A full-screen backdrop with one line of text.
void buildCard(engine::SceneObject& root, const std::string& line) {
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
    buildCard(root, "Main menu (not built yet)");
}

}  // namespace game::scenes
