// The figure's animator may sit on a child of the figure (its origin raised for its ray).
#include "stops/ChildAnimations.h"

#include "core/scene_names.h"
#include "engine/animation/animator.h"
#include "engine/scene_object.h"

namespace game {

void ChildAnimations::start() {
    animator = object().getComponentInChildren<engine::animation::Animator>(true);
    animator->setBool(walk ? names::anim::walk : names::anim::run, true);
}

void ChildAnimations::StopAnim() {
    animator->setBool(names::anim::idle, true);
    animator->setBool(names::anim::run, false);
    animator->setBool(names::anim::walk, false);
    object().destroy();
}

}  // namespace game
