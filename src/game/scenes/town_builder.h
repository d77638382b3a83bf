// Builds the whole static town of the play scene from its description: roads, junctions, houses,
// trees, parks, the school, the town's edge, the stop-zone pool, the final stop, the light groups
// of every intersection and the bus's spawn point.
#pragma once

#include <vector>

#include "content/town_description.h"
#include "engine/scene_object.h"
#include "scenes/spawn_signal_group.h"
#include "scenes/spawn_stop_zone.h"

namespace game {

struct IntersectionParts {
    engine::SceneObject* root = nullptr;     // at the intersection's centre; its children are the groups
    std::vector<SignalGroupParts> groups;    // one per approach, in the street graph's arm order
};

struct TownParts {
    engine::SceneObject* root = nullptr;        // "Town"
    engine::SceneObject* sun = nullptr;         // the directional light
    engine::SceneObject* ground = nullptr;      // with the ground's collider
    engine::SceneObject* parkingpos = nullptr;  // the stop-zone pool, one hidden child per zone
    std::vector<StopZoneParts> stopZones;       // in the order of the town file
    FinalStopParts finalStop;
    std::vector<IntersectionParts> intersections;  // in the order of the town file
    engine::SceneObject* spawnPoint = nullptr;  // where the bus starts, facing along its lane
    std::vector<engine::SceneObject*> buildings;   // the houses' colliders, one object for each way they face
};

// Everything is placed under `root`; the stop zones and the final stop are hidden.
TownParts buildTown(engine::SceneObject& root, const content::TownDescription& town);

}  // namespace game
