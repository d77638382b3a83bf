// Every career level with the first bus, and every bus on levels 1, 15 and 30, played to the end
// by the autopilot in the headless program on a seeded data folder. After each: the one summary
// line, every stop served once by the log, the cash the summary shows stored, the progress rules,
// one "level_start" and one "level_complete" for the level, and a review asked for after odd levels.
// That each passenger boards and pays once is watched on the passengers themselves by the career
// stops test.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/settings_format.h"
#include "support/game_program.h"
#include "support/text_file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Written into the settings before the run, then used as the base for the expected cash in both
// the summary line and the saved file.
constexpr int kSeededCash = 1000;

using testsupport::ProgramRun;
using testsupport::readText;
using testsupport::runGame;

// A missing key and a value of another type both give -1, which matches none of the amounts
// expected here.
int storedInt(const engine::SettingsStore::Map& m, const std::string& key) {
    auto it = m.find(key);
    if (it == m.end()) return -1;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : -1;
}

// Counts the lines holding both texts. An empty b is found in every line, so it leaves only the
// test for a.
size_t countLines(const std::string& text, const std::string& a, const std::string& b) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    return n;
}

struct Case {
    int level;
    int vehicle;
};

class AutopilotLevel : public ::testing::TestWithParam<Case> {};

TEST_P(AutopilotLevel, IsPlayedToTheEnd) {
    const auto [level, vehicle] = GetParam();
    testsupport::TempFolder data("busgame-e2e");
    // A player who has opened this level and owns every bus.
    engine::SettingsStore::Map seed{{"unlocklevelno", level}, {"levelno", 1}, {"cash", kSeededCash}, {"traction", 1}};
    for (int v = 0; v < 5; ++v) seed["vehicle" + std::to_string(v) + "lock"] = 1;
    std::ofstream(data / "settings.txt") << engine::formatSettings(seed);

    const ProgramRun run = runGame({"--headless", "--autopilot", "--mode", "career", "--level", std::to_string(level), "--vehicle",
                             std::to_string(vehicle), "--data-dir", data.path().string(), "--seed", std::to_string(level * 7 + vehicle),
                             "--frames", "40000", "--log", (data / "run.log").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one summary line: " << run.output;

    std::smatch m;
    const std::regex summary("autopilot: level (\\d+) with bus (\\d+) .* completed: (\\d+) of (\\d+) stops and the final stop served, "
                             "(\\d+) passengers boarded, cash (\\d+) -> (\\d+), review requests (\\d+), game time [0-9.]+ s, \\d+ frames\n");
    ASSERT_TRUE(std::regex_match(run.output, m, summary)) << run.output;
    EXPECT_EQ(std::stoi(m[1]), level);
    EXPECT_EQ(std::stoi(m[2]), vehicle);
    EXPECT_EQ(m[3], m[4]) << "every ordinary stop served";
    EXPECT_GT(std::stoi(m[5]), 0) << "passengers boarded";
    EXPECT_EQ(std::stoi(m[6]), kSeededCash);
    EXPECT_GT(std::stoi(m[7]), kSeededCash);
    EXPECT_EQ(std::stoi(m[8]) > 0, level % 2 == 1) << "a review is asked for after odd levels only";

    // The autopilot's own line for each stop it served: every ordinary stop once, then the final.
    const std::string log = readText(data / "run.log");
    std::vector<std::string> served;
    const std::regex servedLine("autopilot: (.+) served at frame \\d+");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), servedLine); it != std::sregex_iterator(); ++it) served.push_back((*it)[1]);
    ASSERT_EQ(served.size(), static_cast<size_t>(std::stoi(m[4])) + 1) << log;
    EXPECT_EQ(served.back(), "the final stop");
    std::vector<std::string> ordinary(served.begin(), served.end() - 1);
    std::sort(ordinary.begin(), ordinary.end());
    EXPECT_EQ(std::adjacent_find(ordinary.begin(), ordinary.end()), ordinary.end()) << "a stop served twice:\n" << log;

    const engine::ParsedSettings stored = engine::parseSettings(readText(data / "settings.txt"));
    ASSERT_TRUE(stored.damage.empty()) << stored.damage;
    EXPECT_EQ(storedInt(stored.values, "cash"), std::stoi(m[7]));
    EXPECT_EQ(storedInt(stored.values, "levelno"), level == 30 ? 1 : level + 1);
    EXPECT_EQ(storedInt(stored.values, "unlocklevelno"), level == 30 ? 30 : level + 1);

    const std::string analytics = readText(data / "analytics.jsonl");
    const std::string index = "\"level_index\":" + std::to_string(level) + "}";
    EXPECT_EQ(countLines(analytics, "\"event\":\"level_start\"", ""), 1u) << analytics;
    EXPECT_EQ(countLines(analytics, "\"event\":\"level_complete\"", ""), 1u) << analytics;
    EXPECT_EQ(countLines(analytics, "\"event\":\"level_start\"", index), 1u) << analytics;
    EXPECT_EQ(countLines(analytics, "\"event\":\"level_complete\"", index), 1u) << analytics;
}

std::vector<Case> matrix() {
#ifdef BUSGAME_E2E_SHORT_MATRIX
    return {{1, 0}, {2, 0}, {1, 4}};
#endif
    std::vector<Case> cases;
    // The full matrix is 30 levels with bus 0 plus 4 other buses on 3 levels, 42 cases.
    for (int level = 1; level <= 30; ++level) cases.push_back({level, 0});
    for (int vehicle = 1; vehicle < 5; ++vehicle)
        for (int level : {1, 15, 30}) cases.push_back({level, vehicle});
    return cases;
}

// The boarded passengers are counted on the passengers, not read off the cash: a fare that would
// take the cash past its top is held there, and the summary still counts whoever boarded.
TEST(AutopilotSummary, CountsEveryBoardingWhenTheCashReachesItsTop) {
    const auto boardedAndCash = [](int cash) {
        testsupport::TempFolder data("busgame-e2e");
        std::ofstream(data / "settings.txt") << engine::formatSettings({{"unlocklevelno", 1}, {"cash", cash}});
        const ProgramRun run = runGame({"--headless", "--autopilot", "--mode", "career", "--level", "1", "--vehicle", "0",
                                        "--data-dir", data.path().string(), "--seed", "7", "--frames", "40000"});
        std::smatch m;
        const std::regex summary(".* completed: .* (\\d+) passengers boarded, cash \\d+ -> (\\d+),.*\n");
        EXPECT_TRUE(std::regex_match(run.output, m, summary)) << run.output;
        return m.empty() ? std::pair{-1, -1} : std::pair{std::stoi(m[1]), std::stoi(m[2])};
    };
    const auto [boarded, cash] = boardedAndCash(kSeededCash);
    ASSERT_GE(boarded, 2) << "a fare held at the top needs two boardings";
    EXPECT_EQ(cash, kSeededCash + 500 * boarded);
    // One fare short of the top: the last fare is held there.
    const auto [boardedAtTop, cashAtTop] = boardedAndCash(INT_MAX - 600);
    EXPECT_EQ(cashAtTop, INT_MAX);
    EXPECT_EQ(boardedAtTop, boarded);
}

INSTANTIATE_TEST_SUITE_P(Career, AutopilotLevel, ::testing::ValuesIn(matrix()),
                         [](const ::testing::TestParamInfo<Case>& p) {
                             return "level" + std::to_string(p.param.level) + "_bus" + std::to_string(p.param.vehicle);
                         });

}  // namespace
