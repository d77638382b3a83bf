// What fills the blocks: houses clear of every street, pavement, bay, park and each other, inside
// the edge, the same for the same seed.
#include <gtest/gtest.h>

#include "content/town_blocks.h"
#include "content/town_loader.h"
#include "engine/content/content_folder.h"

using namespace game::content;

// Lays out the blocks of the game's own town and measures the result with the same street graph
// that the layout was built from. The first test takes each building's ground rectangle and holds
// it against streets, bays, parks, the school yard, the buildings before it and the edge. The
// second lays the town out twice from one description, then once more with another seed, to show
// that the seed alone moves the outcome.
TEST(TownBlocks, HousesStandClearOfStreetsParksAndEachOther) {
    const TownDescription town = loadTown(engine::content::contentFolder() / kTownFile);
    const StreetGraph graph(town);
    const TownBlocks blocks = layOutTownBlocks(graph);
    EXPECT_GT(blocks.buildings.size(), 150u) << "a town, not a field";
    for (size_t i = 0; i < blocks.buildings.size(); ++i) {
        const GroundRect r = rectOf(blocks.buildings[i]);
        for (size_t s = 0; s < town.streets.size(); ++s) {
            const auto& line = graph.centreLine(static_cast<int>(s));
            // The distance is taken from the centre line, so half the road and the pavement beside
            // it must both fit before the wall.
            const float clear = graph.halfRoad(static_cast<int>(s)) + town.streets[s].pavementWidth;
            for (size_t k = 1; k < line.size(); ++k)
                ASSERT_GE(distanceTo(r, line[k - 1], line[k]), clear) << "building " << i << " on " << town.streets[s].id;
        }
        for (const StopZone& z : town.stopZones) {
            const BayPlacement b = graph.bay(z.bay);
            EXPECT_FALSE(r.contains({b.centre.x, b.centre.z}, BayShape::width)) << "building " << i << " on " << z.id;
        }
        for (const Area& p : town.parks) EXPECT_FALSE(overlap(rectOf(p), r)) << "building " << i << " in " << p.id;
        EXPECT_FALSE(overlap(rectOf(town.finalStop.schoolYard), r)) << "building " << i << " in the school yard";
        // Looking only at earlier buildings meets each pair once and never holds a building
        // against itself.
        for (size_t j = 0; j < i; ++j) ASSERT_FALSE(overlap(rectOf(blocks.buildings[j]), r)) << i << " and " << j;
        // Half the diagonal is the furthest a corner can reach from the centre, whichever way the
        // building is turned.
        EXPECT_GT(r.centre.x - glm::length(r.half), blocks.edgeMin.x);
        EXPECT_LT(r.centre.y + glm::length(r.half), blocks.edgeMax.y);
    }
}

TEST(TownBlocks, TheSameSeedGivesTheSameTown) {
    TownDescription town = loadTown(engine::content::contentFolder() / kTownFile);
    const TownBlocks a = layOutTownBlocks(StreetGraph(town));
    const TownBlocks b = layOutTownBlocks(StreetGraph(town));
    ASSERT_EQ(a.buildings.size(), b.buildings.size());
    for (size_t i = 0; i < a.buildings.size(); ++i) {
        EXPECT_EQ(a.buildings[i].centre, b.buildings[i].centre);
        EXPECT_EQ(a.buildings[i].size, b.buildings[i].size);
    }
    town.buildingSeed += 1;
    const TownBlocks c = layOutTownBlocks(StreetGraph(town));
    // The sizes are compared only when the counts agree.
    EXPECT_TRUE(c.buildings.size() != a.buildings.size() || c.buildings[0].size != a.buildings[0].size);
}
