// The flat town grid used to try the handling and to measure the physics: a ground slab, a grid
// of box buildings between straight streets and a wall round the edge, every piece a named object
// with a BoxCollider.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace game {

struct TownGridLayout {
    float groundSize = 400.0f;   // the ground is square, its top at y = 0
    int blocks = 8;              // blocks along each side
    float street = 14.0f;        // width of the streets between blocks
    float minWidth = 8.0f, maxWidth = 20.0f;    // building footprint edges
    float minHeight = 6.0f, maxHeight = 30.0f;
    int buildingsPerBlock = 1;   // 1, or up to 4 in a 2 x 2 split of the block
    int maxBuildings = -1;       // stop after this many (-1: every lot gets one)
    unsigned seed = 1;           // the same seed gives the same town
    float edgeWallHeight = 1.5f;     // the wall round the town: higher than a bus's wheels
    float edgeWallThickness = 1.0f;
};

struct BuildingBox {
    glm::vec3 base{0.0f};  // centre of the footprint, on the ground
    glm::vec3 size{1.0f};  // width (x), height (y), depth (z)
};

struct TownGrid {
    engine::SceneObject* root = nullptr;      // "Town"
    engine::SceneObject* ground = nullptr;    // "Ground"
    std::vector<engine::SceneObject*> buildings;  // "Building N", each with its BoxCollider
    std::vector<engine::SceneObject*> edgeWalls;  // "Edge N", north, south, east, west
    // Centre lines of the streets (x of the north-south ones, z of the east-west ones).
    std::vector<float> streetLines;
};

// Where the buildings stand and how big they are, without building anything.
std::vector<BuildingBox> layOutTownGrid(const TownGridLayout& layout, std::vector<float>* streetLines = nullptr);
// The ground slab (its top at y = 0, reaching under the walls) and the four edge walls, just
// outside the outer streets, so that nothing on the streets can leave the town.
BuildingBox townGround(const TownGridLayout& layout);
std::vector<BuildingBox> layOutTownEdge(const TownGridLayout& layout);

// Builds "Town" under `parent`: ground, buildings and the edge walls. A building's collider sits on its own object,
// its size the building's width, height and depth, its centre half its height up.
TownGrid buildTownGrid(engine::SceneObject& parent, const TownGridLayout& layout = {});

}  // namespace game
