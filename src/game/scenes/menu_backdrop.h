// The scene behind the main menu, mode and level selection: a street corner with a few houses and
// trees, a bus stop with its shelter and the city bus standing at it, under a soft sky.
#pragma once

namespace engine {
class SceneObject;
}
namespace game::content {
struct GameContent;
}

namespace game::scenes {

struct MenuBackdropParts {
    engine::SceneObject* root = nullptr;    // "Backdrop": everything of the street corner
    engine::SceneObject* camera = nullptr;  // the menus' camera, swinging slowly round the stop
};

// Builds the street corner and its camera under `root`. The menus draw their panels over it.
MenuBackdropParts buildMenuBackdrop(engine::SceneObject& root, const content::GameContent& content);

}  // namespace game::scenes
