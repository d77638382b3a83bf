// Low-poly town pieces built onto a scene object: ground, road tiles with lane markings and
// sidewalks, buildings with windows, trees, traffic-light poles, bus-stop shelters and bay markings.
// Every piece stands on y = 0 with its origin at its centre; +Z is "along the road".
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace game::content {

// A flat grass field of sizeX by sizeZ metres (a child "Ground").
engine::SceneObject& buildGround(engine::SceneObject& parent, float sizeX, float sizeZ);

struct RoadStyle {
    float roadWidth = 10.0f;     // asphalt, both directions
    float sidewalkWidth = 3.0f;  // on each side, raised by a kerb
    bool centreLine = true;      // dashed yellow line between the directions
};

// A straight piece of road `length` metres long running along z: asphalt, a dashed centre line,
// edge lines, kerbs and sidewalks (a child "Road").
engine::SceneObject& buildRoadStraight(engine::SceneObject& parent, float length, const RoadStyle& style = {});
// A crossing of two roads: a square of asphalt with stop lines and zebra crossings at each mouth
// and sidewalk corners (a child "Crossing"). `arms` says which of +z, +x, -z, -x have a road.
engine::SceneObject& buildRoadCrossing(engine::SceneObject& parent, const RoadStyle& style = {},
                                       std::uint8_t arms = 0b1111);

// A grid of roads in one mesh: `linesX` roads running along z at x = origin.x + i * spacing and
// `linesZ` roads running along x at z = origin.y + j * spacing, with a crossing wherever they meet
// (a child "Roads" holding one piece per crossing). Road, kerbs and sidewalks as in buildRoadStraight.
struct RoadGrid {
    glm::vec2 origin{0.0f};  // the first crossing, x and z
    int linesX = 2;
    int linesZ = 2;
    float spacing = 50.0f;
    RoadStyle style;
};
engine::SceneObject& buildRoadGrid(engine::SceneObject& parent, const RoadGrid& grid);

// A building `size` metres (x width, y height, z depth) with rows of windows on every side, a
// door on its -z face and a roof ledge (a child "Building"). `seed` picks colours and details.
engine::SceneObject& buildBuilding(engine::SceneObject& parent, const glm::vec3& size, std::uint32_t seed);

// Buildings as buildBuilding makes them, many in one mesh (a child "Buildings"): `at` is the middle of
// a footprint on the ground, `heading` turns it about y (degrees).
struct BuildingPlacement {
    glm::vec3 at{0.0f};
    float heading = 0.0f;
    glm::vec3 size{10.0f};
    std::uint32_t seed = 0;
};
engine::SceneObject& buildBuildingGroup(engine::SceneObject& parent, const std::vector<BuildingPlacement>& buildings);

// A round low-poly tree about `height` metres tall (a child "Tree").
engine::SceneObject& buildTree(engine::SceneObject& parent, float height, std::uint32_t seed);

// Trees around the edge of a square block `size` metres wide, about every `step` metres, in one
// mesh (a child "Trees"); `keepClear` metres around the centre stay free for a building.
engine::SceneObject& buildBlockTrees(engine::SceneObject& parent, float size, float step, float keepClear,
                                     std::uint32_t seed);

// Trees at the given spots in one mesh, with a plainer one for far away (a child "Trees").
struct TreePlacement {
    glm::vec3 at{0.0f};
    float height = 6.0f;
    std::uint32_t seed = 0;
};
engine::SceneObject& buildTreeGroup(engine::SceneObject& parent, const std::vector<TreePlacement>& trees);

// A street lamp about 6 m tall whose arm reaches towards +x.
engine::SceneObject& buildStreetLamp(engine::SceneObject& parent);

// A traffic-light pole (a child "TrafficLight") with its head facing -z, towards drivers coming
// along +z. The lit lamps are children "red", "yellow" and "green" of the head, all hidden; the
// dark lamp faces stay. The returned parts are what a signal controller switches.
struct TrafficLightParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* red = nullptr;
    engine::SceneObject* yellow = nullptr;
    engine::SceneObject* green = nullptr;
};
TrafficLightParts buildTrafficLight(engine::SceneObject& parent, float poleHeight = 4.2f);

// The lamps of one light group, made as the first three children of `group`, in the order red
// (top), yellow, green (bottom): lit discs facing +z at `headHeight`, shown when lit. All three start
// dark but red.
struct SignalLampParts {
    engine::SceneObject* red = nullptr;
    engine::SceneObject* yellow = nullptr;
    engine::SceneObject* green = nullptr;
};
SignalLampParts buildSignalLamps(engine::SceneObject& group, float headHeight);
// The pole and head that carry those lamps, drawn by `group` itself: housing, dark lamp faces,
// visors and a backboard, facing +z.
void addSignalPole(engine::SceneObject& group, float headHeight);

// A bus-stop shelter with a roof, glass back, bench and a stop sign (a child "Shelter"), open
// towards -x, where the road is.
engine::SceneObject& buildBusStopShelter(engine::SceneObject& parent);

// A bus-stop sign on its pole, the plate facing along x (a child "StopSign").
engine::SceneObject& buildBusStopSign(engine::SceneObject& parent);

// A park's ground, `size` metres (x, z) centred on the origin: a lighter lawn, two paths crossing
// in the middle, a pond and benches beside the paths (a child "Park").
engine::SceneObject& buildParkGround(engine::SceneObject& parent, const glm::vec2& size, std::uint32_t seed);

// A school yard `size` metres (x, z): a playground with painted games, a railing round it with a
// gate in the -z side, where the street is (a child "SchoolYard").
engine::SceneObject& buildSchoolYard(engine::SceneObject& parent, const glm::vec2& size);
// The yard's railings as straight runs on the ground, ends in the yard's own frame: what the
// mesh draws and what the colliders stop.
struct RailingRun {
    glm::vec3 from, to;
};
std::vector<RailingRun> schoolYardRailings(const glm::vec2& size);
inline constexpr float kRailingHeight = 1.2f;

// A clipped hedge `length` metres long along x, on a low wall (a child "Hedge").
engine::SceneObject& buildHedge(engine::SceneObject& parent, float length);

// Painted bay markings on the road: a yellow outline `length` by `width` metres with hatching at
// both ends and the word BUS in blocks (a child "BayMarkings").
engine::SceneObject& buildBayMarkings(engine::SceneObject& parent, float length, float width);

}  // namespace game::content
