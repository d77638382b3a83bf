// Procedural art of the HUD, white and tinted by each image's colour, and the one way to place it.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

// A decoration that takes no presses: the HUD lies over the town, never in the way of a finger.
engine::ui::Image& hudPicture(engine::SceneObject& object, glm::vec4 colour, const engine::ui::Sprite& sprite = {});

// An arrow pointing up, a head on a shaft, with a dark rim so it reads over the town: unlike a
// triangle it shows at once which way it points when turned.
engine::ui::Sprite guideArrowSprite();

}  // namespace game
