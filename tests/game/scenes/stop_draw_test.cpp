// The level's stops drawn from the town's pool by the seeded random generator: which zones open
// changes with the seed and only with it, every zone of the pool comes up, none opens twice, and
// over many seeds each zone is drawn about as often as the others.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "play_fixture.h"

namespace {

using playtest::PlayScene;

struct StopDraw : PlayScene {
    // The zones a level opens on `seed`, by their index in the pool, in the order drawn.
    std::vector<size_t> draw(int level, std::uint64_t seed) {
        engine->random().reseed(seed);
        startLevel(level);
        std::vector<size_t> opened;
        for (size_t i = 0; i < parts.root->childCount(); ++i)
            for (size_t z = 0; z < parts.town.stopZones.size(); ++z)
                if (&parts.root->child(i) == parts.town.stopZones[z].root && parts.root->child(i).activeInHierarchy())
                    opened.push_back(z);
        return opened;
    }
    size_t pool() const { return playtest::content().town.stopZones.size(); }
};

TEST_F(StopDraw, ASixStopLevelOpensDifferentZonesOnDifferentSeedsAndTheSameOnTheSame) {
    std::set<std::set<size_t>> sets;
    std::set<size_t> everOpened;
    std::map<std::uint64_t, std::vector<size_t>> bySeed;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<size_t> opened = draw(15, seed);
        ASSERT_EQ(opened.size(), 6u);
        const std::set<size_t> distinct(opened.begin(), opened.end());
        EXPECT_EQ(distinct.size(), 6u) << "no zone opens twice";
        EXPECT_LT(*distinct.rbegin(), pool());
        sets.insert(distinct);
        everOpened.insert(opened.begin(), opened.end());
        bySeed[seed] = opened;
    }
    EXPECT_GE(sets.size(), 6u) << "twelve seeds, hardly any two alike";
    EXPECT_EQ(everOpened.size(), pool()) << "every zone of the pool comes up on some seed";
    for (std::uint64_t seed : {3u, 11u}) EXPECT_EQ(draw(15, seed), bySeed[seed]) << "seed " << seed << " again";
}

// A hundred scenes built: under the sanitizers that alone takes a minute and a half, and what it
// counts is the same in every build, so it runs in the plain one only.
#ifndef BUSGAME_SANITIZED
TEST_F(StopDraw, OverManySeedsEachZoneIsTheOneStopAboutAsOftenAsAnyOther) {
    const int draws = 8 * static_cast<int>(pool());
    std::map<size_t, int> times;
    for (int seed = 1; seed <= draws; ++seed) {
        const std::vector<size_t> opened = draw(1, static_cast<std::uint64_t>(seed) * 2654435761u);
        ASSERT_EQ(opened.size(), 1u);
        ++times[opened.front()];
    }
    EXPECT_EQ(times.size(), pool()) << "every zone drawn";
    // Eight draws each on average: a draw that favoured a zone, or shunned one, falls outside.
    for (const auto& [zone, n] : times) {
        EXPECT_GE(n, 2) << "zone " << zone;
        EXPECT_LE(n, 20) << "zone " << zone;
    }
}
#endif

}  // namespace
