// Career levels played to the end by the autopilot in this process, watched from outside. With
// every bus, four-stop levels are played on seeds picked so that together they serve every bay of
// the town. At each bay every waiting passenger is seen to walk and board, each boarding pays 500
// cash and nothing else moves the cash; the school's bay stays hidden until the last ordinary stop
// and serving it completes the level; the level's end shows the MRec and then the interstitial.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "support/career_run.h"

namespace {

using testsupport::CareerRun;
using testsupport::CareerRunSpec;

constexpr int kFare = 500;
constexpr int kFramesPerSecond = 60;
constexpr float kNearTheDoor = 5.0f;  // metres, beside a bus 10 to 18 m long

std::string describe(const CareerRun& run) {
    return "level " + std::to_string(run.spec.level) + ", bus " + std::to_string(run.spec.bus) + ", seed " +
           std::to_string(run.spec.seed) + ": " + run.verdict.line;
}

// What every run must show up to where it ended, completed or not: the level's zones, as many
// as it has stops and none twice; passengers boarding only at zones served before; the cash moving
// only with a boarding, by 500 each, and the readout saying so.
void expectFairSoFar(const CareerRun& run) {
    for (const std::string& odd : run.oddities) ADD_FAILURE() << odd;
    ASSERT_GT(run.ordinaryStops, 0);
    ASSERT_EQ(run.opened.size(), static_cast<size_t>(run.ordinaryStops));
    const std::set<size_t> opened(run.opened.begin(), run.opened.end());
    EXPECT_EQ(opened.size(), run.opened.size()) << "a zone opened twice";

    std::map<size_t, std::int64_t> servedAt;
    for (const auto& s : run.served)
        if (s.zone) servedAt.emplace(*s.zone, s.frame);
    for (const testsupport::Boarding& b : run.boardings) {
        const std::string who = run.zoneIds[b.zone] + " passenger " + std::to_string(b.passenger);
        ASSERT_TRUE(servedAt.count(b.zone)) << who << " boarded at a stop never served";
        EXPECT_GT(b.frame, servedAt[b.zone]) << who << " boarded before its stop was served";
        // It boards where its ray meets the bus, beside the door or along the side next to it.
        EXPECT_LT(b.doorDistance, kNearTheDoor) << who << " boarded away from the bus";
    }
    for (const testsupport::CashStep& step : run.cashSteps) {
        EXPECT_EQ(step.after - step.before, kFare * step.boarded) << "frame " << step.frame;
        EXPECT_EQ(step.shown, std::to_string(step.after)) << "frame " << step.frame;
    }
    EXPECT_EQ(run.cashBefore, run.spec.cash);
    EXPECT_EQ(run.cashAfter - run.cashBefore, kFare * static_cast<int>(run.boardings.size()));
}

// Everything a completed run must show, whatever the level, the bus and the seed.
void expectPlayedFair(const CareerRun& run) {
    SCOPED_TRACE(describe(run));
    ASSERT_TRUE(run.verdict.completed);
    expectFairSoFar(run);
    const std::set<size_t> opened(run.opened.begin(), run.opened.end());

    // Stops: every opened zone once, then the final stop; the school only after the last ordinary one.
    ASSERT_EQ(run.served.size(), run.opened.size() + 1);
    std::set<size_t> served;
    for (size_t k = 0; k + 1 < run.served.size(); ++k) {
        const testsupport::ServedStop& s = run.served[k];
        ASSERT_TRUE(s.zone.has_value()) << "stop " << k + 1 << " was the final stop";
        EXPECT_TRUE(served.insert(*s.zone).second) << run.zoneIds[*s.zone] << " served twice";
        EXPECT_EQ(s.count, static_cast<int>(k) + 1);
        EXPECT_FALSE(s.finalShownBefore) << "the school was up before stop " << k + 1 << " of " << run.ordinaryStops;
    }
    EXPECT_EQ(served, opened);
    const testsupport::ServedStop& last = run.served[run.served.size() - 2];
    const testsupport::ServedStop& final = run.served.back();
    EXPECT_EQ(run.finalShown, last.frame) << "the school comes up as the last ordinary stop is served";
    EXPECT_FALSE(final.zone.has_value()) << "the last stop served is the school";
    EXPECT_TRUE(final.finalShownBefore);
    EXPECT_EQ(final.count, run.ordinaryStops + 1);
    ASSERT_GE(run.completed, 0) << "the level-complete dialog never came up";
    EXPECT_NEAR(static_cast<double>(run.completed - final.frame), 1.5 * kFramesPerSecond, 2.0)
        << "completed 1.5 s after the school was served";

    // Passengers: at every served zone each waiting one boarded before the level ended; nobody at
    // a zone the level did not open.
    size_t expected = 0;
    for (size_t z = 0; z < run.zoneIds.size(); ++z) {
        const size_t due = opened.count(z) ? run.waiting[z] : 0;
        expected += due;
        EXPECT_EQ(run.boardedAt(z), due) << "at " << run.zoneIds[z] << ", of " << run.waiting[z] << " waiting";
    }
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(run.boardings.size(), expected);
    // And the town stands as its data file says: so many waiting at each zone.
    const auto& zones = testsupport::gameContent().town.stopZones;
    ASSERT_EQ(zones.size(), run.zoneIds.size());
    for (size_t z = 0; z < zones.size(); ++z) {
        EXPECT_EQ(run.zoneIds[z], zones[z].id);
        EXPECT_EQ(run.waiting[z], static_cast<size_t>(zones[z].passengers)) << zones[z].id;
    }
    for (const testsupport::Boarding& b : run.boardings)
        EXPECT_LE(b.frame, run.completed) << run.zoneIds[b.zone] << " passenger " << b.passenger << " boarded after the end";

    // The level's end: the MRec, then the interstitial after its 1.5-second loading card.
    const game::AdsManagerSettings& ads = testsupport::gameContent().services.ads;
    auto at = [&](const std::string& call) -> std::int64_t {
        for (const auto& c : run.adCallsFromEnd)
            if (c.call == call) return c.frame;
        return -1;
    };
    EXPECT_EQ(at("showMRec " + ads.mRecAdUnitId), run.completed);
    EXPECT_EQ(at("isInterstitialReady " + ads.interstitialAdUnitId), run.completed);
    EXPECT_NEAR(static_cast<double>(at("showInterstitial " + ads.interstitialAdUnitId + " [] []") - run.completed),
                1.5 * kFramesPerSecond, 2.0)
        << "the interstitial, after its card";
}

struct Draw {
    CareerRunSpec spec;
    std::vector<size_t> opened;
    bool tried = false;
};

// The zones a four-stop level with `bus` opens on a few dozen seeds, each seen in one frame.
std::vector<Draw> draws(int bus, size_t& pool) {
    const int fourStopLevels[] = {8, 9, 10, 11, 13, 17, 27};
    const int level = fourStopLevels[static_cast<size_t>(bus) % std::size(fourStopLevels)];
    std::vector<Draw> out;
    for (std::uint64_t seed = 1; seed <= 32; ++seed) {
        const CareerRunSpec spec{level, bus, seed * 7919 + static_cast<std::uint64_t>(bus)};
        const CareerRun draw = testsupport::runCareerLevel(spec, 1);
        pool = draw.zoneIds.size();
        out.push_back({spec, draw.opened});
    }
    return out;
}

class EveryBus : public ::testing::TestWithParam<int> {};

// Levels are played, each on the seed that opens most of the zones the completed ones before it
// left unserved, until every zone of the pool has been served with this bus. Every level played is
// finished: one the autopilot gives up is reported with how far it went (which must still have
// been fair), and fails the test.
TEST_P(EveryBus, AtEveryBayEveryPassengerBoardsAndPaysOnceAndTheSchoolComesLast) {
    const int bus = GetParam();
    size_t pool = 0;
    std::vector<Draw> candidates = draws(bus, pool);
    ASSERT_GE(pool, 6u);
    std::set<size_t> covered;
    std::vector<std::string> unfinished;
    size_t played = 0;
    while (covered.size() < pool && unfinished.empty()) {
        Draw* best = nullptr;
        size_t bestAdds = 0;
        for (Draw& d : candidates) {
            size_t adds = 0;
            for (size_t z : d.opened) adds += !covered.count(z);
            if (!d.tried && adds > bestAdds) best = &d, bestAdds = adds;
        }
        if (!best) break;
        best->tried = true;
        const CareerRun run = testsupport::runCareerLevel(best->spec);
        ++played;
        EXPECT_EQ(run.opened, best->opened) << "the same seed draws the same zones";
        if (!run.verdict.completed) {
            SCOPED_TRACE(describe(run));
            unfinished.push_back(describe(run));
            expectFairSoFar(run);
            continue;
        }
        expectPlayedFair(run);
        covered.insert(run.opened.begin(), run.opened.end());
    }
    std::string notes;
    for (const std::string& u : unfinished) notes += "\n  not finished: " + u;
    EXPECT_EQ(covered.size(), pool) << "bays served with bus " << bus << " in " << played << " levels" << notes;
    EXPECT_TRUE(unfinished.empty()) << notes;
}

std::vector<int> buses() {
#ifdef BUSGAME_E2E_SHORT_MATRIX
    return {};
#endif
    std::vector<int> all(testsupport::gameContent().vehicles.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Garage, EveryBus, ::testing::ValuesIn(buses()),
                         [](const ::testing::TestParamInfo<int>& p) { return "bus" + std::to_string(p.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EveryBus);

// The shortest level with more than one ordinary stop, also played under the sanitizers.
TEST(TwoStopLevel, TheSchoolStaysHiddenUntilTheSecondStopAndServingItCompletesTheLevel) {
    const CareerRun run = testsupport::runCareerLevel({2, 0, 12});
    EXPECT_EQ(run.ordinaryStops, 2);
    expectPlayedFair(run);
    ASSERT_EQ(run.served.size(), 3u);
    EXPECT_LT(run.served[0].frame, run.finalShown) << "hidden after the first stop";
}

}  // namespace
