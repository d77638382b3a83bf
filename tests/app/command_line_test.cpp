// The command line: good options parse, a bad one names itself.
#include <gtest/gtest.h>

#include "app/command_line.h"

using app::parseCommandLine;

// Checks the two steps that turn command line words into usable options. parseCommandLine reads
// the words alone and returns options with an error text, empty on success; checkAgainstContent
// then holds the parsed level and bus against the counts it is given and returns an error text of
// the same kind. The tests compare whole messages, so a change of wording in either step must be
// made here too.
TEST(CommandLine, GoodOptionsParse) {
    // --headless and --ads-log stand alone, while each of the other options takes the word after
    // it as its value.
    auto r = parseCommandLine({"--headless", "--frames", "200", "--data-dir", "d", "--log", "l.txt", "--seed", "7",
                               "--platform", "android", "--ads-log"});
    // Stops the test here on a parse error, so that the checks below don't report options from a
    // failed parse.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.adsLog);
    EXPECT_EQ(r.options.frames, 200);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.logFile, "l.txt");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.platform, engine::PlatformKind::Android);
    EXPECT_FALSE(r.options.opensPlayScene()) << "without play options the chain starts at the loading scene";

    // Bus numbers start at 0, so the 0 here is a real choice and not a missing one.
    auto play = parseCommandLine({"--level", "4", "--vehicle", "0"});
    ASSERT_EQ(play.error, "");
    EXPECT_TRUE(play.options.opensPlayScene());
    EXPECT_EQ(play.options.level, 4);
    EXPECT_EQ(play.options.vehicle, 0);
    EXPECT_EQ(parseCommandLine({"--mode", "free"}).options.mode, app::PlayMode::Free);
    // With no --fps the cap is 60; an explicit 0 means no cap and must come through as 0, not as
    // the default.
    EXPECT_EQ(parseCommandLine({}).options.fps, 60);
    EXPECT_EQ(parseCommandLine({"--fps", "0"}).options.fps, 0);
    EXPECT_EQ(parseCommandLine({"--fps", "144"}).options.fps, 144);
}

TEST(CommandLine, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A number must fill its whole word: '12x' is refused rather than read as 12, and '1.5' rather
    // than as 1. Other rows hold well-formed options that can't be combined, such as a level in
    // free mode.
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--record"}, "--record needs a value"},
        {{"--replay", ""}, "--replay needs a file"},
        {{"--replay", "r.rec", "--level", "1"},
         "--replay takes the run's choices from its recording, and runs in a folder of its own: leave out --level"},
        {{"--record", "a.rec", "--replay", "r.rec"},
         "--replay takes the run's choices from its recording, and runs in a folder of its own: leave out --record"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number of frames, not '12x'"},
        {{"--seed", "abc"}, "--seed needs a non-negative whole number, not 'abc'"},
        {{"--platform", "windows"}, "--platform must be desktop, android or ios, not 'windows'"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--fps", "-1"}, "--fps needs a whole number of frames a second from 0 (no cap) to 1000, not '-1'"},
        {{"--fps", "sixty"}, "--fps needs a whole number of frames a second from 0 (no cap) to 1000, not 'sixty'"},
        {{"--mode", "arcade"}, "--mode must be career or free, not 'arcade'"},
        {{"--level", "x"}, "--level needs a level number, not 'x'"},
        {{"--vehicle", "1.5"}, "--vehicle needs a bus number, not '1.5'"},
        {{"--mode", "free", "--level", "3"}, "--level chooses a career level; free mode has none"},
        {{"--sandbox", "--vehicle", "1"}, "--sandbox drives its own town; it takes no --mode, --level or --vehicle"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}

// The counts are the content's: a sixth bus in the garage is one more the command line takes.
TEST(CommandLine, LevelAndBusAreCheckedAgainstTheContentsCounts) {
    struct Case {
        std::vector<std::string> args;
        int levels, buses;
        std::string error;
    };
    // Levels count from 1 and buses from 0, so with 30 levels and 5 buses the last valid choices
    // are 30 and 4. Level 31 and bus 5 are refused at those counts and accepted once the count
    // grows by one.
    const std::vector<Case> cases = {
        {{"--level", "30", "--vehicle", "4"}, 30, 5, ""},
        {{"--level", "0"}, 30, 5, "--level needs a level from 1 to 30, not '0'"},
        {{"--level", "31"}, 30, 5, "--level needs a level from 1 to 30, not '31'"},
        {{"--level", "31"}, 31, 5, ""},
        {{"--vehicle", "-1"}, 30, 5, "--vehicle needs a bus from 0 to 4, not '-1'"},
        {{"--vehicle", "5"}, 30, 5, "--vehicle needs a bus from 0 to 4, not '5'"},
        {{"--vehicle", "5"}, 30, 6, ""},
        {{}, 1, 1, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = parseCommandLine(c.args);
        // Even level 0 and bus -1 must parse without error: the range is judged only by the
        // content check below.
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(app::checkAgainstContent(parsed.options, c.levels, c.buses), c.error)
            << c.levels << " levels, " << c.buses << " buses";
    }
}
