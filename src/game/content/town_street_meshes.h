// The town's roads as meshes drawn from the street graph: each street with its lanes, markings,
// kerbs, pavements, bays and median in one mesh, and each intersection's surface and corners in another.
#pragma once

#include <vector>

#include "content/street_graph.h"
#include "engine/scene_object.h"

namespace game::content {

// A child "Street <id>" placed at the world origin: asphalt, centre and lane lines, edge lines,
// zebra crossings and stop lines at both ends, kerbs and pavements (cut back where `bays` lie),
// a planted median on a boulevard, and the street lamps along the pavements in its child "Lamps".
engine::SceneObject& buildStreetMesh(engine::SceneObject& parent, const StreetGraph& graph, int street,
                                     const std::vector<BaySpot>& bays);

// A child "Junction <id>" placed at the world origin: the road surface between the mouths and the
// rounded pavement corners.
engine::SceneObject& buildIntersectionMesh(engine::SceneObject& parent, const StreetGraph& graph, int intersection);

}  // namespace game::content
