// The debug log's folding of repeated lines in its file (the terminal gets the same lines), and
// captures that still see every line.
#include "engine/log.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {

// Writes `lines` to a fresh log file with the terminal quiet and returns what the file holds.
std::string logged(const std::vector<std::string>& lines, bool flushAtEnd = true) {
    testsupport::TempFolder folder("busgame-log");
    const auto file = folder / "game.log";
    engine::setLogToStderr(false);
    EXPECT_TRUE(engine::setLogFile(file));
    for (const auto& l : lines) engine::debugLog(l);
    if (flushAtEnd) engine::flushLog();
    engine::setLogFile({});
    engine::setLogToStderr(true);
    return testsupport::readText(file);
}

TEST(DebugLog, RunsOfOneLineAreWrittenOnceThenCounted) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string file;
    };
    const Case cases[] = {
        {"different lines pass", {"a", "b", "a"}, "a\nb\na\n"},
        {"one repeat", {"a", "a", "b"}, "a\n(last line repeated 1 times)\nb\n"},
        {"a run then another", {"chalta reh", "chalta reh", "chalta reh", "stop now", "x", "x"},
         "chalta reh\n(last line repeated 2 times)\nstop now\nx\n(last line repeated 1 times)\n"},
        {"the count is not a line of its own", {"a", "a", "(last line repeated 1 times)"},
         "a\n(last line repeated 1 times)\n(last line repeated 1 times)\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(logged(c.lines), c.file) << c.what;
}

TEST(DebugLog, ClosingTheFileWritesThePendingCount) {
    EXPECT_EQ(logged({"a", "a", "a"}, false), "a\n(last line repeated 2 times)\n");
}

TEST(DebugLog, CapturesSeeEveryLine) {
    engine::LogCapture capture;
    for (int i = 0; i < 5; ++i) engine::debugLog("chalta reh");
    engine::debugLog("stop now");
    EXPECT_EQ(capture.count("chalta reh"), 5u);
    EXPECT_EQ(capture.lines().size(), 6u);
    EXPECT_FALSE(capture.contains("(last line repeated 4 times)"));
}

// The run's log in the data folder: started afresh, the last one kept, and never opened through a
// link or on a FIFO (which would hold the game at its start for a reader that never comes).
TEST(DebugLog, TheRunLogStartsAfreshKeepsTheLastAndOpensOnlyARegularFile) {
    testsupport::TempFolder folder("busgame-log");
    const auto file = folder / "busgame.log";
    engine::setLogToStderr(false);
    ASSERT_EQ(engine::openRunLog(file), "");
    engine::debugLog("first run");
    ASSERT_EQ(engine::openRunLog(file), "");
    engine::debugLog("second run");
    EXPECT_EQ(testsupport::readText(file), "second run\n");
    EXPECT_EQ(testsupport::readText(folder / "busgame.log.old"), "first run\n");

    std::filesystem::remove(file);
    std::filesystem::create_symlink(folder / "elsewhere", file);
    EXPECT_EQ(engine::openRunLog(file), "it is a link");
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(engine::openRunLog(file), "it is not a regular file");
    engine::setLogFile({});
}

}  // namespace
