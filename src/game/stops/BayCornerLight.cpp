// Lit from the contact reports of the volume itself: the same contacts the stop counts.
#include "stops/BayCornerLight.h"

#include "core/scene_names.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"
#include "engine/wiring.h"

namespace game {

engine::render::Material BayCornerLight::unlitPad() {
    return {glm::vec4(1.0f, 0.85f, 0.2f, 1.0f), glm::vec3(0.25f, 0.18f, 0.0f), false};
}

engine::render::Material BayCornerLight::litPad() {
    return {glm::vec4(0.45f, 1.0f, 0.45f, 1.0f), glm::vec3(0.35f, 1.1f, 0.35f), false};
}

void BayCornerLight::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(pad)});
}

// Each report sets the state again, so if one of the bus's colliders leaves while another still
// touches, the next stay report relights the pad.
void BayCornerLight::onTriggerStay(engine::Collider& other) {
    if (other.bodyObject().compareTag(names::tag::player)) setLit(true);
}

void BayCornerLight::onTriggerExit(engine::Collider& other) {
    if (other.bodyObject().compareTag(names::tag::player)) setLit(false);
}

// StopZone::padTouched reads this flag through lit(), so flag and material must change together.
// onDisable also ends here, so pad has to be set before the component is disabled.
void BayCornerLight::setLit(bool on) {
    lit_ = on;
    pad->material = on ? litPad() : unlitPad();
}

}  // namespace game
