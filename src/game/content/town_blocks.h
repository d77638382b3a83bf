// What fills the blocks between the streets, worked out from the street graph and the building
// seed without building anything: buildings lining the streets and facing them, trees in the
// courtyards, on the boulevards' medians, in the parks and round the town's edge.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "content/street_graph.h"

namespace game::content {

struct BuildingLot {
    glm::vec2 centre{0.0f};    // of the footprint, on the ground
    glm::vec3 size{10.0f};     // width along the street, height, depth away from it
    float heading = 0.0f;      // degrees about y; the building's -z face (its door) faces the street
    std::uint32_t seed = 0;    // picks its colours and details
};

struct TreeSpot {
    glm::vec2 at{0.0f};
    float height = 6.0f;
    std::uint32_t seed = 0;
};

struct TownBlocks {
    std::vector<BuildingLot> buildings;
    std::vector<TreeSpot> trees;
    glm::vec2 edgeMin{0.0f}, edgeMax{0.0f};   // the town's edge: the bus cannot pass it
};

// Same graph and seed, same town.
TownBlocks layOutTownBlocks(const StreetGraph& graph);

// A rectangle on the ground, turned like a scene object: heading 0 keeps its depth along +z.
struct GroundRect {
    glm::vec2 centre{0.0f};
    glm::vec2 half{1.0f};
    float heading = 0.0f;  // degrees about y
    glm::vec2 axisX() const;
    glm::vec2 axisZ() const;
    bool contains(const glm::vec2& p, float margin = 0.0f) const;
};
GroundRect rectOf(const Area& a);
GroundRect rectOf(const BuildingLot& b);
bool overlap(const GroundRect& a, const GroundRect& b, float gap = 0.0f);
// Shortest distance from the rectangle to the segment p-q (0 when they touch).
float distanceTo(const GroundRect& r, const glm::vec2& p, const glm::vec2& q);

}  // namespace game::content
