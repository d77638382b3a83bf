// Procedural art of the driving aids on the HUD, white and tinted by each image's colour.
#pragma once

#include "engine/ui/sprite.h"

namespace game {

// An arrow pointing up, a head on a shaft, with a dark rim so it reads over the town: unlike a
// triangle it shows at once which way it points when turned.
engine::ui::Sprite guideArrowSprite();

}  // namespace game
