// Whether a stop zone is open, asked in one place: a zone is open while it shows and its first two
// children (the marker volumes, hidden when the stop is served) still show; the final stop counts
// once it shows. The driving aids read it; the rules themselves are checkparking's.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace game {

inline bool stopOpen(const engine::SceneObject* root) {
    return root && root->activeInHierarchy() && root->childCount() > 1 && root->child(0).activeSelf();
}

// A shown zone whose markers are gone has been served.
inline bool stopServed(const engine::SceneObject& root) { return root.childCount() > 1 && !root.child(0).activeSelf(); }

// The nearest open stop of `stops` from `from`, or the final stop when none is open and it shows.
inline engine::SceneObject* nearestOpenStop(const std::vector<engine::SceneObject*>& stops,
                                            engine::SceneObject* finalStop, const glm::vec3& from) {
    engine::SceneObject* best = nullptr;
    float bestDistance = 1e30f;
    for (engine::SceneObject* s : stops) {
        if (!stopOpen(s)) continue;
        const float d = glm::length(s->position() - from);
        if (d < bestDistance) bestDistance = d, best = s;
    }
    if (!best && stopOpen(finalStop)) best = finalStop;
    return best;
}

}  // namespace game
