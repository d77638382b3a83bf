// Which stop a driving aid follows, asked in one place: the nearest open zone, or the final stop
// once no ordinary one is open and it shows. The rules themselves are checkparking's; a zone's
// state is its StopZone's.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "stops/StopZone.h"

namespace game {

inline bool stopOpen(const StopZone* zone) { return zone && zone->isOpen(); }

// The nearest open stop of `stops` from `from`, or the final stop when none is open and it is.
inline StopZone* nearestOpenStop(const std::vector<StopZone*>& stops, StopZone* finalStop, const glm::vec3& from) {
    StopZone* best = nullptr;
    float bestDistance = 1e30f;
    for (StopZone* s : stops) {
        if (!stopOpen(s)) continue;
        const float d = glm::length(s->object().position() - from);
        if (d < bestDistance) bestDistance = d, best = s;
    }
    if (!best && stopOpen(finalStop)) best = finalStop;
    return best;
}

}  // namespace game
