// The analytics file: one JSON object per event line, appended, and a file that cannot be written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/analytics.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/temp_folder.h"

namespace {
using namespace engine::analytics;
namespace fs = std::filesystem;

// Sends analytics events to a file in a temporary folder, then reads back either the lines written
// or the messages logged. Each Analytics belongs to the engine it was installed on, so two engines
// given the same path act as two runs of the program. `dir` does not exist at first: the first
// test leaves its creation to the code under test, and the second makes it along with a folder
// that blocks the file.
struct AnalyticsFixture : ::testing::Test {
    testsupport::TempFolder folder{"busgame-analytics"};
    fs::path dir = folder / "data";
    // A file that is missing or cannot be opened gives an empty list.
    std::vector<std::string> lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST_F(AnalyticsFixture, EventsAreAppendedAsOneJsonObjectPerLine) {
    engine::Engine e;
    const fs::path file = dir / Analytics::kFileName;
    {
        Analytics& a = Analytics::install(e, file);
        ASSERT_EQ(Analytics::of(e), &a);
        // A fixed clock lets the whole line be compared as text; the last three digits, 250,
        // become the .250 in the time.
        a.setClock([] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564800250)); });
        EXPECT_TRUE(a.logEvent(StandardEvent::LevelStart, "level_start", {{"level_index", 3}}));
    }
    engine::Engine later;
    EXPECT_EQ(Analytics::of(later), nullptr);
    Analytics& again = Analytics::install(later, file);  // a later run appends
    // No clock is set here, so the time is unknown and the line is parsed and checked field by
    // field.
    again.logEvent(StandardEvent::LevelComplete, "level_complete", {{"level_index", 4}, {"note", std::string("x")}});

    const auto got = lines(file);
    // Two lines mean that the second install kept what the first had written.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0],
              R"({"time":"2024-05-01T12:00:00.250Z","event":"level_start","name":"level_start","parameters":{"level_index":3}})");
    const auto second = nlohmann::json::parse(got[1]);
    EXPECT_EQ(second["event"], "level_complete");
    EXPECT_EQ(second["name"], "level_complete");
    EXPECT_EQ(second["parameters"]["level_index"], 4);
    EXPECT_EQ(second["parameters"]["note"], "x");
}

TEST_F(AnalyticsFixture, AFileThatCannotBeWrittenFailsTheSendAndSaysSoOnce) {
    engine::Engine e;
    fs::create_directories(dir / "taken");  // a folder where the file should be
    Analytics& a = Analytics::install(e, dir / "taken");
    // Starts after the install, so only messages from the two sends are counted.
    engine::LogCapture log;
    EXPECT_FALSE(a.logEvent(StandardEvent::LevelStart, "level_start", {{"level_index", 1}}));
    EXPECT_FALSE(a.logEvent(StandardEvent::LevelStart, "level_start", {{"level_index", 2}}));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
