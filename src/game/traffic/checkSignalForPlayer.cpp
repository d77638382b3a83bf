// The probe's two rays each frame, far then near. A stop line is the "sigstop" volume of a light
// group: its parent's child 0 is the red lamp and child 1 the yellow one, lit while shown.
#include "traffic/checkSignalForPlayer.h"

#include "core/scene_names.h"
#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"

namespace game {
namespace {

bool isStopLine(const engine::RaycastHit& h) { return h.object && h.object->compareTag(names::tag::stopLine); }
bool lampLit(const engine::RaycastHit& h, size_t lamp) { return h.object->parent()->child(lamp).activeSelf(); }

}  // namespace

void checkSignalForPlayer::update() {
    farProbe();
    nearProbe();
}

bool checkSignalForPlayer::cast(float reach) {
    // The bus's own volumes are no obstacle to what lies ahead of it.
    const auto* body = object().getComponentInParent<engine::RigidBody>();
    hit = engine::PhysicsWorld::of(engine()).raycast(object().position(), object().forward(), reach, true, body);
    return hit.has_value();
}

void checkSignalForPlayer::farProbe() {
    if (!cast(distance)) {
        engine::debugLog("chalta reh");
        detctSignal = false;
        return;
    }
    if (!isStopLine(*hit) || detctSignal) return;
    detctSignal = true;
    engine::debugLog("stop now");
    if (lampLit(*hit, 0))
        engine::debugLog("ruk jao");
    else if (lampLit(*hit, 1))
        engine::debugLog("ready to go");
    else
        engine::debugLog("gooooooooo");
}

void checkSignalForPlayer::nearProbe() {
    if (!cast(distance1)) {
        // While the far probe still holds its sighting, the near one keeps its own too.
        if (!detctSignal) {
            engine::debugLog("chalta reh");
            detctSignal1 = false;
        }
        return;
    }
    if (!isStopLine(*hit) || detctSignal1) return;
    detctSignal1 = true;
    // Log lines only: running the red changes nothing in play.
    engine::debugLog(lampLit(*hit, 0) ? "gameover" : "gameover not");
}

}  // namespace game
