// How a panel or dialog button shows that it is held: a little smaller until it is let go. Some
// handlers are called by the keyboard too, so the look is the handler's to set, not the button's.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace game {

inline constexpr glm::vec3 kPressedScale{0.8f};

inline void pressLook(engine::SceneObject& button) { button.setLocalScale(kPressedScale); }
inline void releaseLook(engine::SceneObject& button) { button.setLocalScale(glm::vec3(1.0f)); }

}  // namespace game
