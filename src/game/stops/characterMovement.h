// A waiting passenger's walk to the bus door, once the stop switches it on: it boards when its
// forward ray meets the bus, and every boarding earns 500 cash.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_object.h"

namespace engine::animation {
class ClipPlayer;
}
namespace engine::ui {
class Text;
}

namespace game {

class SoundManager;

class characterMovement : public engine::Component {
public:
    static constexpr float kStepPerFrame = 0.045f;  // units a frame, not per second
    static constexpr float kRayReach = 1.0f;
    static constexpr int kFare = 500;

    engine::Handle<engine::SceneObject> temp;  // the shown "door", looked up every frame
    bool done = false;
    engine::animation::ClipPlayer* dollar = nullptr;  // the cash effect
    engine::ui::Text* cashtext = nullptr;
    std::optional<engine::RaycastHit> hit;
    SoundManager* sound = nullptr;

protected:
    void start() override;
    void update() override;

private:
    void board();
};

}  // namespace game
