// The autopilot never gives up and never stands for ever: the runs that once stood until their
// level was lost (a car held by the bus's touch with another queued behind it, a bus shoved off
// the road by a car it met on a red line, the free drive that stood for hours behind a car held
// for it), and the whole matrix of levels and buses on a seed base of its own beside the one the
// levels test plays. Each run is the real program, headless, one process per case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/settings_format.h"
#include "support/game_program.h"
#include "support/temp_folder.h"

namespace {

using testsupport::ProgramRun;
using testsupport::runGame;

// A player who has opened `level` and owns every bus.
void seedPlayer(const std::filesystem::path& data, int level) {
    engine::SettingsStore::Map seed{{"unlocklevelno", level}, {"levelno", 1}, {"cash", 1000}, {"traction", 1}};
    for (int v = 0; v < 5; ++v) seed["vehicle" + std::to_string(v) + "lock"] = 1;
    std::ofstream(data / "settings.txt") << engine::formatSettings(seed);
}

struct Run {
    int level;
    int vehicle;
    int seed;
};

std::string nameOf(const Run& r) {
    return "level" + std::to_string(r.level) + "_bus" + std::to_string(r.vehicle) + "_seed" + std::to_string(r.seed);
}

void playsToTheEnd(const Run& r) {
    testsupport::TempFolder data("busgame-standoff");
    seedPlayer(data.path(), r.level);
    const ProgramRun run = runGame({"--headless", "--autopilot", "--mode", "career", "--level", std::to_string(r.level), "--vehicle",
                                    std::to_string(r.vehicle), "--data-dir", data.path().string(), "--seed", std::to_string(r.seed),
                                    "--frames", "40000"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" completed: "), std::string::npos) << run.output;
}

class OnceStuck : public ::testing::TestWithParam<Run> {};

TEST_P(OnceStuck, IsPlayedToTheEnd) { playsToTheEnd(GetParam()); }

// Where each stood: 11/0 at the market hall and 2/3 at the park gate (runs reported by players);
// 17/3 pulling out of the theatre steps beside a queue behind a car its touch held; 24/3 against
// a car it met on its way out of the market square; 7/3 and 12/3, which a first cure of those
// broke: shoved off the road at the mill corner by a car with green while they took the red line.
// 22/3 waited, pulling out of the bakery's bay, for the car queued against its tail, and then came
// out of the church square's right turn in the oncoming lane, nose to nose with a car held there
// for it; 25/3 lost its time the same way.
std::vector<Run> onceStuck() {
#ifdef BUSGAME_E2E_SHORT_MATRIX
    return {{2, 3, 5203}};  // ten times slower under the sanitizers: the shortest of them
#endif
    return {{11, 0, 2100}, {2, 3, 5203}, {17, 3, 2122}, {24, 3, 1171}, {7, 3, 2052},
            {12, 3, 5087}, {22, 3, 3203}, {25, 3, 1178}};
}

INSTANTIATE_TEST_SUITE_P(Career, OnceStuck, ::testing::ValuesIn(onceStuck()),
                         [](const ::testing::TestParamInfo<Run>& p) { return nameOf(p.param); });

#ifndef BUSGAME_E2E_SHORT_MATRIX
// The levels test plays seed level*7+bus; this one adds 2000 to it.
std::vector<Run> matrixOnBase(int base) {
    std::vector<Run> runs;
    for (int level = 1; level <= 30; ++level)
        for (int vehicle = 0; vehicle < 5; ++vehicle) runs.push_back({level, vehicle, level * 7 + vehicle + base});
    return runs;
}

class SeedBase2000 : public ::testing::TestWithParam<Run> {};

TEST_P(SeedBase2000, IsPlayedToTheEnd) { playsToTheEnd(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Career, SeedBase2000, ::testing::ValuesIn(matrixOnBase(2000)),
                         [](const ::testing::TestParamInfo<Run>& p) { return nameOf(p.param); });

class FreeDrive : public ::testing::TestWithParam<int> {};

TEST_P(FreeDrive, NeverStandsLongerThanALightCycleAndTheRulesWaits) {
    // Past the hour at which the bus once stood for good: seed 2 at the church square, across the
    // way of a car that waited for a junction blocked by a car held for the bus; seed 1 at the
    // market square, waiting for the car queued against its tail, which waited for the bus.
    testsupport::TempFolder data("busgame-standoff");
    const ProgramRun run = runGame({"--headless", "--autopilot", "--mode", "free", "--data-dir", data.path().string(), "--seed",
                                    std::to_string(GetParam()), "--frames", "240000"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    const std::regex summary("autopilot: free drive with bus 0 cruised (\\d+) m, longest standstill (\\d+) s, game time [0-9.]+ s, \\d+ frames\n");
    ASSERT_TRUE(std::regex_match(run.output, m, summary)) << run.output;
    EXPECT_LE(std::stoi(m[2]), 90) << run.output;
    // About 26 km in a game hour.
    EXPECT_GT(std::stoi(m[1]), 20000) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Seed, FreeDrive, ::testing::Values(1, 2), [](const ::testing::TestParamInfo<int>& p) {
    return "seed" + std::to_string(p.param);
});
#endif

}  // namespace
