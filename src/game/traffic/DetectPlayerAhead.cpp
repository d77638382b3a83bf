// The three rays in their order, centre, left, right: the first that meets anything decides, so
// an obstacle in the middle hides a player beside it.
#include "traffic/DetectPlayerAhead.h"

#include "core/scene_names.h"
#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "engine/wiring.h"
#include "traffic/decimal_text.h"
#include "waypoints/path_mover.h"

namespace game {

void DetectPlayerAhead::awake() {
    mover_ = object().getComponent<engine::waypoints::PathMover>();
    body_ = object().getComponent<engine::RigidBody>();
}

void DetectPlayerAhead::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(left), BUSGAME_WIRED(right), BUSGAME_WIRED(center)});
    prevspeed = mover_->agent().speed;
}

bool DetectPlayerAhead::cast(const engine::SceneObject& origin) {
    hit = engine::PhysicsWorld::of(engine()).raycast(origin.position(), origin.forward(), kReach, true, body_);
    return hit.has_value();
}

void DetectPlayerAhead::update() {
    if (playerdetected) {
        playerdetected = false;
        engine::debugLog("speeeeed : " + decimalText(mover_->agent().speed));
        mover_->changeSpeed(prevspeed);
        return;
    }
    if (!cast(*center) && !cast(*left) && !cast(*right)) return;
    if (hit->body && hit->body->compareTag(names::tag::player)) {
        playerdetected = true;
        mover_->changeSpeed(0.0f);
    } else {
        mover_->changeSpeed(prevspeed);
    }
}

}  // namespace game
