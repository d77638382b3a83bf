// The command line: good options parse, a bad one names itself.
#include <gtest/gtest.h>

#include "app/command_line.h"

using app::parseCommandLine;

TEST(CommandLine, GoodOptionsParse) {
    auto r = parseCommandLine({"--headless", "--frames", "200", "--data-dir", "d", "--log", "l.txt", "--seed", "7",
                               "--platform", "android", "--ads-log"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.adsLog);
    EXPECT_EQ(r.options.frames, 200);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.logFile, "l.txt");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.platform, engine::PlatformKind::Android);
}

TEST(CommandLine, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number of frames, not '12x'"},
        {{"--seed", "abc"}, "--seed needs a non-negative whole number, not 'abc'"},
        {{"--platform", "windows"}, "--platform must be desktop, android or ios, not 'windows'"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}
