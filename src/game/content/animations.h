// The game's animator controllers and clips: the passengers' walk, run and idle (parameters
// "iswalk", "isrun", "isidle"), the fade overlay's dip ("isfade") and the cash coin's pop.
#pragma once

#include <memory>

#include "engine/animation/animator.h"

namespace game::content {

// For figures built by buildPassenger: idle until "iswalk" or "isrun"; walking wins when both
// are set; "isidle" (or neither) brings them back to idle.
std::shared_ptr<const engine::animation::AnimatorController> passengerController();

// The fade overlay: "clear" at rest and a dip to black and back while "isfade" is set. Both
// states last `seconds`, so a fade that waits for the length of the state it reads when it sets
// "isfade" (the resting one) waits for the whole dip. Give the overlay's image raycastTarget
// false: even while clear, a target covering the screen would take every press.
std::shared_ptr<const engine::animation::AnimatorController> fadeOverlayController(float seconds = 1.0f);

// The coin over a passenger who boards: pops up, spins and shrinks away (about a second).
engine::animation::ClipPtr cashPopClip();

}  // namespace game::content
