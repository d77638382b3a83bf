// An open stop is one its zone says is open; the final stop counts once it shows.
#include "stops/StopGuide.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/level_links.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "stops/stop_state.h"

namespace game {

StopZone* StopGuide::nearestOpenStop(const glm::vec3& from) const {
    return game::nearestOpenStop(stops, finalStop, from);
}

float StopGuide::bearingDegrees(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& target) {
    const glm::vec3 to = target - from;
    const glm::vec2 f = glm::vec2(forward.x, forward.z);
    if (glm::length(f) < 1e-6f) return 0.0f;
    const glm::vec2 ahead = glm::normalize(f);
    // y up and z forward make +x the right-hand side: the right of (x, z) is (z, -x).
    const float along = to.x * ahead.x + to.z * ahead.y;
    const float right = to.x * ahead.y - to.z * ahead.x;
    if (std::abs(along) < 1e-6f && std::abs(right) < 1e-6f) return 0.0f;
    return glm::degrees(std::atan2(right, along));
}

std::string StopGuide::label(bool finalStop, float metres) {
    return (finalStop ? "SCHOOL " : "STOP ") + std::to_string(std::lround(metres)) + " m";
}

void StopGuide::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(vehicles), BUSGAME_WIRED(arrow), BUSGAME_WIRED(distance),
                                 BUSGAME_WIRED(panel)});
}

void StopGuide::update() {
    engine::SceneObject* bus = vehicles->selectedVehicle;
    StopZone* zone = bus ? nearestOpenStop(bus->position()) : nullptr;
    panel->setActive(zone != nullptr);
    if (!zone) return;
    const engine::SceneObject* stop = &zone->object();
    const float bearing = bearingDegrees(bus->position(), bus->forward(), stop->position());
    arrow->setLocalRotation(glm::angleAxis(glm::radians(-bearing), glm::vec3(0, 0, 1)));
    glm::vec3 to = stop->position() - bus->position();
    to.y = 0.0f;
    distance->setText(label(zone == finalStop, glm::length(to)));
}

}  // namespace game
