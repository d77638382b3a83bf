// The fade: "isfade" on for as long as the state the overlay's animator is in when it is asked.
#include "presentation/CameraFading.h"

#include "core/scene_names.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace game {

CameraFading* CameraFading::instance = nullptr;

void CameraFading::awake() {
    instance = this;
    animator = object().getComponent<engine::animation::Animator>();
}

void CameraFading::onDestroy() {
    // A later scene's overlay may already have taken the place; only clear our own.
    if (instance == this) instance = nullptr;
}

void CameraFading::Camerafade(float speed) { startRoutine(fade(speed)); }

engine::Routine CameraFading::fade(float speed) {
    animator->speed = speed;
    animator->setBool(names::anim::fade, true);
    engine::debugLog("deactive 1");
    engine::debugLog("deactive 2");
    // Read now, in the frame "isfade" was set: the animator has not left its resting state yet,
    // so this is the resting state's length at the new speed.
    const float length = animator->currentState().length;
    co_await engine::wait(length);
    engine::debugLog("deactive 3");
    animator->setBool(names::anim::fade, false);
}

}  // namespace game
