// The flat town grid used to try the handling and to measure the physics: a ground slab and a
// grid of box buildings between straight streets, every piece a named object with a BoxCollider.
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
};

struct TownGrid {
    engine::SceneObject* root = nullptr;      // "Town"
    engine::SceneObject* ground = nullptr;    // "Ground"
    std::vector<engine::SceneObject*> buildings;  // "Building N", each with its BoxCollider
    // Centre lines of the streets (x of the north-south ones, z of the east-west ones).
    std::vector<float> streetLines;
};

struct BuildingBox {
    glm::vec3 base{0.0f};  // centre of the footprint, on the ground
    glm::vec3 size{1.0f};  // width (x), height (y), depth (z)
};
// Where the buildings stand and how big they are, without building anything.
std::vector<BuildingBox> layOutTownGrid(const TownGridLayout& layout, std::vector<float>* streetLines = nullptr);

// Builds "Town" under `parent`: ground and buildings. A building's collider sits on its own object,
// its size the building's width, height and depth, its centre half its height up.
TownGrid buildTownGrid(engine::SceneObject& parent, const TownGridLayout& layout = {});

}  // namespace game
