// Scene 1, the main menu: play, the settings dialog, the exit dialog, the links and the banner.
#pragma once

namespace engine {
class SceneObject;
}
namespace game::content {
struct GameContent;
}

namespace game::scenes {

struct MainMenuOptions {
    // The splash covers the menu for its first 2.5 s: on the first visit of a run only.
    bool showSplash = false;
};

void buildMainMenu(engine::SceneObject& root, const content::GameContent& content,
                   const MainMenuOptions& options = {});

}  // namespace game::scenes
