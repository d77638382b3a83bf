// The town grid: blocks of equal size separated by streets, buildings of seeded random sizes.
#include "scenes/town_grid.h"

#include <algorithm>
#include <string>

#include "engine/physics/box_collider.h"

namespace game {
namespace {
// A small generator of our own, so that the town does not change with the standard library.
struct Lcg {
    // Unsigned on purpose: the products in next() run past the type's range and must wrap round,
    // which is defined for unsigned but not for int.
    unsigned state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1. Seed 1 gives state
        // 1015568748, shifted 3967065, divided about 0.236.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};
}  // namespace

std::vector<BuildingBox> layOutTownGrid(const TownGridLayout& layout, std::vector<float>* streetLines) {
    std::vector<BuildingBox> out;
    // Zero or negative block counts become one block, which also keeps the division below from
    // dividing by zero.
    const int n = std::max(layout.blocks, 1);
    const float cell = layout.groundSize / static_cast<float>(n);
    const float half = layout.groundSize * 0.5f;
    if (streetLines) {
        streetLines->clear();
        // One line more than there are blocks: 400 m in 8 blocks gives cells of 50 and nine lines
        // from -200 to 200.
        for (int i = 0; i <= n; ++i) streetLines->push_back(-half + cell * static_cast<float>(i));
    }
    const float blockSize = cell - layout.street;
    const int split = layout.buildingsPerBlock > 1 ? 2 : 1;
    // One building takes the whole block; two or more split it 2 x 2, so 3 leaves one lot empty
    // and 9 is cut to 4.
    const int perBlock = std::min(layout.buildingsPerBlock, split * split);
    const float lot = blockSize / static_cast<float>(split);
    Lcg rng{layout.seed};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (int k = 0; k < perBlock; ++k) {
                // The street lines are already complete here, so a limit on the buildings, even 0,
                // does not shorten them.
                if (layout.maxBuildings >= 0 && static_cast<int>(out.size()) >= layout.maxBuildings) return out;
                BuildingBox b;
                // The draws go width, depth, height. Changing their order or number changes every
                // town of a given seed; the cut to the lot comes after the draw and so does not
                // disturb the sequence.
                b.size.x = std::min(rng.range(layout.minWidth, layout.maxWidth), lot);
                b.size.z = std::min(rng.range(layout.minWidth, layout.maxWidth), lot);
                b.size.y = rng.range(layout.minHeight, layout.maxHeight);
                // k counts along x first: with lots of 18 m, k = 1 lies at x +9, z -9 from the
                // block's centre.
                const float lotX = split == 1 ? 0.0f : (k % 2 == 0 ? -0.5f : 0.5f) * lot;
                const float lotZ = split == 1 ? 0.0f : (k / 2 == 0 ? -0.5f : 0.5f) * lot;
                b.base = {-half + cell * (static_cast<float>(c) + 0.5f) + lotX, 0.0f,
                          -half + cell * (static_cast<float>(r) + 0.5f) + lotZ};
                out.push_back(b);
            }
    return out;
}

BuildingBox townGround(const TownGridLayout& layout) {
    // The outer streets lie on the ground's edge: the slab reaches past them to the walls.
    const float side = layout.groundSize + layout.street + 2.0f * layout.edgeWallThickness;
    return {{0.0f, -1.0f, 0.0f}, {side, 1.0f, side}};
}

std::vector<BuildingBox> layOutTownEdge(const TownGridLayout& layout) {
    const float t = layout.edgeWallThickness, h = layout.edgeWallHeight;
    const float inner = layout.groundSize * 0.5f + layout.street * 0.5f;  // the outer streets' far edge
    const float centre = inner + t * 0.5f;
    // Each wall covers the corners too: 2 * (207 + 1) = 416 m by default, the same as the ground
    // slab's side.
    const float length = 2.0f * (inner + t);
    return {{{0.0f, 0.0f, centre}, {length, h, t}},
            {{0.0f, 0.0f, -centre}, {length, h, t}},
            {{centre, 0.0f, 0.0f}, {t, h, length}},
            {{-centre, 0.0f, 0.0f}, {t, h, length}}};
}

TownGrid buildTownGrid(engine::SceneObject& parent, const TownGridLayout& layout) {
    TownGrid town;
    town.root = &parent.createChild("Town");
    town.ground = &town.root->createChild("Ground");
    const BuildingBox ground = townGround(layout);
    // The ground object is not moved, so the collider's offset carries the base: -1 plus half of 1
    // puts its centre at -0.5 and its top at 0.
    town.ground->addComponent<engine::BoxCollider>(ground.size, ground.base + glm::vec3(0.0f, ground.size.y * 0.5f, 0.0f));
    const std::vector<BuildingBox> boxes = layOutTownGrid(layout, &town.streetLines);
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto& b = town.root->createChild("Building " + std::to_string(i));
        b.setLocalPosition(boxes[i].base);
        b.addComponent<engine::BoxCollider>(boxes[i].size, glm::vec3(0.0f, boxes[i].size.y * 0.5f, 0.0f));
        town.buildings.push_back(&b);
    }
    const std::vector<BuildingBox> walls = layOutTownEdge(layout);
    for (size_t i = 0; i < walls.size(); ++i) {
        auto& w = town.root->createChild("Edge " + std::to_string(i));
        w.setLocalPosition(walls[i].base);
        w.addComponent<engine::BoxCollider>(walls[i].size, glm::vec3(0.0f, walls[i].size.y * 0.5f, 0.0f));
        town.edgeWalls.push_back(&w);
    }
    return town;
}

}  // namespace game
