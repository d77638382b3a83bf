// An open stop is shown and not yet served (serving hides its first two children); the final
// stop counts once it shows.
#include "stops/StopGuide.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/VehicleManager.h"
#include "engine/ui/text.h"

namespace game {
namespace {

bool openStop(const engine::SceneObject* root) {
    return root && root->activeInHierarchy() && root->childCount() > 1 && root->child(0).activeSelf();
}

}  // namespace

engine::SceneObject* StopGuide::nearestOpenStop(const glm::vec3& from) const {
    engine::SceneObject* best = nullptr;
    float bestDistance = 1e30f;
    for (engine::SceneObject* s : stops) {
        if (!openStop(s)) continue;
        const float d = glm::length(s->position() - from);
        if (d < bestDistance) bestDistance = d, best = s;
    }
    if (!best && openStop(finalStop)) best = finalStop;
    return best;
}

void StopGuide::update() {
    engine::SceneObject* bus = vehicles ? vehicles->selectedVehicle : nullptr;
    engine::SceneObject* stop = bus ? nearestOpenStop(bus->position()) : nullptr;
    if (panel) panel->setActive(stop != nullptr);
    if (!stop) return;
    glm::vec3 to = stop->position() - bus->position();
    to.y = 0.0f;
    const glm::vec3 f = bus->forward();
    // The bearing from the bus's heading, + to its right; on the screen + turns the arrow clockwise.
    const float ahead = glm::dot(to, glm::vec3(f.x, 0, f.z));
    const float right = glm::dot(to, glm::vec3(f.z, 0, -f.x));
    const float bearing = std::atan2(right, ahead);
    if (arrow) arrow->setLocalRotation(glm::angleAxis(-bearing, glm::vec3(0, 0, 1)));
    if (distance) {
        const int metres = static_cast<int>(std::lround(glm::length(to)));
        distance->setText((stop == finalStop ? "SCHOOL " : "STOP ") + std::to_string(metres) + " m");
    }
}

}  // namespace game
