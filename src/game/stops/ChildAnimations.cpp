// The figure's animator may sit on a child of the figure (its origin raised for its ray).
#include "stops/ChildAnimations.h"

#include "engine/animation/animator.h"
#include "engine/scene_object.h"

namespace game {

void ChildAnimations::start() {
    animator = object().getComponentInChildren<engine::animation::Animator>(true);
    animator->setBool(walk ? "iswalk" : "isrun", true);
}

void ChildAnimations::StopAnim() {
    animator->setBool("isidle", true);
    animator->setBool("isrun", false);
    animator->setBool("iswalk", false);
    object().destroy();
}

}  // namespace game
