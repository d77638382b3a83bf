// The loading scene: the ad service comes up here, once per process, and moves the game on.
// Its card says so while the service starts.
#include "scenes/loading_scene.h"

#include <string>

#include "content/ui_kit.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "services/service_templates.h"

namespace game::scenes {
namespace {

// A full-screen backdrop with one line of text.
void buildCard(engine::SceneObject& root, const std::string& line) {
    engine::SceneObject& card = content::ui::canvas(root, names::ui::canvas, content::ui::layers::screen).object();
    content::ui::backdrop(card, "Backdrop", content::ui::colours::backdrop);
    engine::SceneObject& text = content::ui::element(card, "Text", {.size = {900, 120}});
    content::ui::label(text, "Label", line, {.size = 56.0f});
}

}  // namespace

void buildLoadingScene(engine::SceneObject& root) {
    // A service that is already live (only when scene 0 is loaded a second time) makes this copy
    // destroy itself.
    root.engine().instantiate(kAdsManagerTemplate);
    buildCard(root, "Loading...");
}

}  // namespace game::scenes
