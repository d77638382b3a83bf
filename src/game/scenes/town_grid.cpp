// The town grid: blocks of equal size separated by streets, buildings of seeded random sizes.
#include "scenes/town_grid.h"

#include <algorithm>
#include <string>

#include "engine/physics/box_collider.h"

namespace game {
namespace {
// A small generator of our own, so that the town does not change with the standard library.
struct Lcg {
    unsigned state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};
}  // namespace

TownGrid buildTownGrid(engine::SceneObject& parent, const TownGridLayout& layout) {
    TownGrid town;
    town.root = &parent.createChild("Town");
    town.ground = &town.root->createChild("Ground");
    town.ground->addComponent<engine::BoxCollider>(glm::vec3(layout.groundSize, 1.0f, layout.groundSize),
                                                   glm::vec3(0.0f, -0.5f, 0.0f));

    const int n = std::max(layout.blocks, 1);
    const float cell = layout.groundSize / static_cast<float>(n);
    const float half = layout.groundSize * 0.5f;
    for (int i = 0; i <= n; ++i) town.streetLines.push_back(-half + cell * static_cast<float>(i));
    const float blockSize = cell - layout.street;
    const int split = layout.buildingsPerBlock > 1 ? 2 : 1;
    const int perBlock = std::min(layout.buildingsPerBlock, split * split);
    const float lot = blockSize / static_cast<float>(split);
    Lcg rng{layout.seed};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (int k = 0; k < perBlock; ++k) {
                const float width = std::min(rng.range(layout.minWidth, layout.maxWidth), lot);
                const float depth = std::min(rng.range(layout.minWidth, layout.maxWidth), lot);
                const float height = rng.range(layout.minHeight, layout.maxHeight);
                const float blockX = -half + cell * (static_cast<float>(c) + 0.5f);
                const float blockZ = -half + cell * (static_cast<float>(r) + 0.5f);
                const float lotX = split == 1 ? 0.0f : (k % 2 == 0 ? -0.5f : 0.5f) * lot;
                const float lotZ = split == 1 ? 0.0f : (k / 2 == 0 ? -0.5f : 0.5f) * lot;
                auto& b = town.root->createChild("Building " + std::to_string(r) + " " + std::to_string(c) + " " +
                                                 std::to_string(k));
                b.setLocalPosition({blockX + lotX, 0.0f, blockZ + lotZ});
                b.addComponent<engine::BoxCollider>(glm::vec3(width, height, depth), glm::vec3(0.0f, height * 0.5f, 0.0f));
                town.buildings.push_back(&b);
            }
    return town;
}

}  // namespace game
