// Read every frame from the zone's pads and served state, which both change in the stop's own
// steps; the outline only follows them.
#include "stops/BayOutline.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"
#include "engine/wiring.h"
#include "stops/StopZone.h"

namespace game {
namespace {
const glm::vec3 kAmber{1.0f, 0.78f, 0.15f};
const glm::vec3 kGreen{0.2f, 0.95f, 0.3f};
}  // namespace

engine::render::Material BayOutline::openLook() { return {glm::vec4(kAmber, 1.0f), kAmber * 0.6f, false}; }

engine::render::Material BayOutline::readyLook() { return {glm::vec4(kGreen, 1.0f), kGreen * 0.5f, false}; }

BayOutline::Look BayOutline::lookFor(bool served, const std::array<bool, 4>& padsLit) {
    if (served) return Look::Served;
    for (bool lit : padsLit)
        if (!lit) return Look::Open;
    return Look::Ready;
}

void BayOutline::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(outline), BUSGAME_WIRED(zone)});
}

void BayOutline::update() {
    std::array<bool, 4> lit{};
    for (size_t i = 0; i < lit.size(); ++i) lit[i] = zone->padTouched(i);
    const Look look = lookFor(zone->served(), lit);
    if (look == shown_) return;
    shown_ = look;
    outline->object().setActive(look != Look::Served);
    if (look != Look::Served) outline->material = look == Look::Ready ? readyLook() : openLook();
}

}  // namespace game
