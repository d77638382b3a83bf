// RevealAfterSplash: keeps the street corner behind the main menu switched off while the splash
// covers the whole screen and shows it in the very frame the splash goes. Nothing of it would
// show through the splash, and the menu's first frame after the loading card is drawn sooner.
#pragma once

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class RevealAfterSplash : public engine::Component {
public:
    engine::SceneObject* splash = nullptr;
    engine::SceneObject* hidden = nullptr;  // shown once `splash` is

protected:
    void start() override;
    // After the frame's timed sequences, the splash's hide among them, and before the frame is drawn.
    void lateUpdate() override;
};

}  // namespace game
