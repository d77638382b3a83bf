// The bay followed is the open one nearest to the bus, the same one the stop guide points to.
#include "stops/ParkingAid.h"

#include "content/ui_kit.h"
#include "core/level_links.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "stops/BayCornerLight.h"
#include "stops/stop_state.h"

namespace game {
namespace {
const glm::vec4 kDotOff{0.55f, 0.58f, 0.64f, 1.0f};
const glm::vec4 kDotOn{0.35f, 1.0f, 0.42f, 1.0f};
const glm::vec4 kBodyOff{0.96f, 0.66f, 0.12f, 0.9f};
const glm::vec4 kBodyReady{0.20f, 0.74f, 0.35f, 1.0f};
}  // namespace

std::array<bool, 4> ParkingAid::cornersLit(const std::array<glm::vec3, 4>& padsInBus, const std::array<bool, 4>& touched) {
    // Sides are taken about the middle of the four pads, not the bus's origin: a bus standing a
    // little back in the bay still has its front pads ahead of it.
    glm::vec3 middle(0.0f);
    for (const glm::vec3& p : padsInBus) middle += p * 0.25f;
    std::array<bool, 4> lit{};
    for (size_t i = 0; i < 4; ++i) {
        if (!touched[i]) continue;
        const bool front = padsInBus[i].z >= middle.z, right = padsInBus[i].x >= middle.x;
        lit[front ? (right ? FrontRight : FrontLeft) : (right ? BackRight : BackLeft)] = true;
    }
    return lit;
}

std::string ParkingAid::statusText(int touched) {
    if (touched >= 4) return "HOLD";
    return std::to_string(touched) + " / 4";
}

void ParkingAid::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(vehicles), BUSGAME_WIRED(card), BUSGAME_WIRED(body),
                                 BUSGAME_WIRED(status)});
}

void ParkingAid::update() {
    engine::SceneObject* bus = vehicles->selectedVehicle;
    const StopZone* bay = nullptr;
    if (bus) {
        const StopZone* nearest = nearestOpenStop(bays, finalBay, bus->position());
        if (nearest && glm::length(nearest->object().position() - bus->position()) <= kShowWithin) bay = nearest;
    }
    card->setActive(bay != nullptr);
    if (!bay) return;
    std::array<glm::vec3, 4> at{};
    std::array<bool, 4> touched{};
    int count = 0;
    for (size_t i = 0; i < 4; ++i) {
        const BayCornerLight* pad = bay->pads[i];
        if (!pad) continue;
        at[i] = bus->inverseTransformPoint(pad->object().position());
        touched[i] = bay->padTouched(i);
        count += touched[i] ? 1 : 0;
    }
    const std::array<bool, 4> lit = cornersLit(at, touched);
    for (size_t c = 0; c < 4; ++c)
        if (dots[c]) dots[c]->colour = lit[c] ? kDotOn : kDotOff;
    body->colour = count == 4 ? kBodyReady : kBodyOff;
    status->setText(statusText(count));
    status->colour = count == 4 ? kDotOn : content::ui::colours::text;
}

}  // namespace game
