// Recordings written as a run goes and read back strictly: a good file gives back what was
// written; a file from another version, or damaged anywhere, is refused with one clear line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/outside_file.h"
#include "app/recording.h"
#include "core/settings_keys.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace {
using namespace app::recording;
using testsupport::readText;

// The keys with the shipped content's counts: 30 levels, 5 buses.
const engine::SettingsSchema kShippedKeys = game::keys::declaredKeys(30, 5);

// A short run: a fixed-time frame, two windowed frames, a run of empty frames, a key tap.
std::string writeSample(const std::filesystem::path& file) {
    // The calls go in a fixed order: open with the choices and the starting settings, then
    // frameTime followed by frame for each frame, then finish with the ending settings. An empty
    // string from open or finish means it succeeded.
    Writer w;
    RunChoices run;
    run.version = "9.9.9";
    run.seed = 42;
    run.opensPlayScene = true;
    run.mode = app::PlayMode::Career;
    // No vehicle is set, so the start line ends in a dash: 'start play career 3 -'.
    run.level = 3;
    run.servicesHeadless = true;
    engine::SettingsStore::Map start{{"cash", std::int32_t{1500}}, {"music", 0.25f}, {"unlocklevelno", std::int32_t{3}}};
    EXPECT_EQ(w.open(file.string(), run, start), "");
    engine::InputFrame up;
    up.keys.push_back({engine::Key::Up, true, true, false});
    up.axes.emplace_back("Throttle", 1.0f);
    // A fixed-time frame ignores the measured 0.5 s and gets 1/60 as a float widened to double, so
    // the comparison can be exact. The file marks such a frame with '-' in place of microseconds.
    EXPECT_EQ(w.frameTime(0.5, true), static_cast<double>(1.0f / 60.0f));
    w.frame(up);
    // The time handed back is the rounded one, which is also what the file holds: 0.0333333333 s
    // becomes 33333 microseconds. A frame run on the raw time would differ slightly from its
    // replay.
    EXPECT_DOUBLE_EQ(w.frameTime(0.0333333333, false), 0.033333);  // to the microsecond
    w.frame({});
    // 0.0333334 s rounds to 33333 microseconds as well, so these five frames equal the one before
    // in time and in having no input, and are folded into the single line '= 5'.
    for (int i = 0; i < 5; ++i) {
        w.frameTime(0.0333334, false);
        w.frame({});
    }
    // A new time, 20000 microseconds, and a pointer press end the run of equal frames, so this
    // frame gets its own line.
    w.frameTime(0.02, false);
    engine::InputFrame tap;
    tap.pointers.push_back({0, engine::PointerPhase::Press, {640.0f, 102.5f}});
    w.frame(tap);
    // The starting map is changed and reused as the ending settings, so the two differ in cash
    // alone.
    start["cash"] = std::int32_t{2500};
    // The count must match the frames written, 1 fixed + 1 windowed + 5 repeated + 1 tap, because
    // parse refuses a file whose frames line disagrees.
    EXPECT_EQ(w.finish(8, start), "");
    return readText(file);
}

TEST(Recording, WhatIsWrittenReadsBackFrameByFrame) {
    testsupport::TempFolder folder;
    const std::string text = writeSample(folder / "run.rec");
    EXPECT_NE(text.find("\n33333\n= 5\n20000 p:0:press:640:102.5\nframes 8\n"), std::string::npos) << text;
    const ReadResult r = parse(text, "run.rec", "9.9.9", kShippedKeys);
    ASSERT_TRUE(r.recording) << r.error;
    const Recording& rec = *r.recording;
    EXPECT_EQ(rec.run.seed, 42u);
    EXPECT_EQ(rec.run.level, 3);
    EXPECT_FALSE(rec.run.vehicle);
    EXPECT_TRUE(rec.run.servicesHeadless);
    EXPECT_EQ(rec.frameCount, 8);
    // Runs stay folded after reading, so eight frames make four entries. Whoever walks them has to
    // add up count to reach frameCount.
    ASSERT_EQ(rec.frames.size(), 4u);
    EXPECT_EQ(frameSeconds(rec.frames[0]), static_cast<double>(1.0f / 60.0f));
    EXPECT_EQ(rec.frames[0].input.keys.size(), 1u);
    EXPECT_EQ(rec.frames[2].count, 5);
    EXPECT_EQ(frameSeconds(rec.frames[2]), frameSeconds(rec.frames[1]));
    EXPECT_EQ(std::get<float>(rec.startSettings.at("music")), 0.25f);
    // The second map also lacks music and unlocklevelno, yet just one difference is reported. The
    // value passed second is named first, the recorded one last.
    EXPECT_EQ(firstDifference(rec.endSettings, {{"cash", std::int32_t{2000}}}), "\"cash\" is 2000, recorded 2500");
    EXPECT_EQ(changes(rec.startSettings, rec.endSettings), "cash 1500 -> 2500");
}

// The level and bus a recording starts with are held to the content's counts, as loaded settings are.
TEST(Recording, ItsLevelAndBusAreCheckedAgainstTheContentsCounts) {
    testsupport::TempFolder folder;
    std::string text = writeSample(folder / "run.rec");
    const std::string from = "start play career 3 -";
    // This has to hold before the replacement, since string::replace throws std::out_of_range when
    // given npos as its position.
    ASSERT_NE(text.find(from), std::string::npos);
    // Levels count from 1 and buses from 0, so level 31 and bus 5 each lie one past the end for 30
    // levels and 5 buses, and are the last valid ones for 31 and 6.
    text.replace(text.find(from), from.size(), "start play career 31 5");
    EXPECT_FALSE(parse(text, "run.rec", "9.9.9", kShippedKeys).recording);
    const ReadResult bigger = parse(text, "run.rec", "9.9.9", game::keys::declaredKeys(31, 6));
    ASSERT_TRUE(bigger.recording) << bigger.error;
    EXPECT_EQ(bigger.recording->run.level, 31);
    EXPECT_EQ(bigger.recording->run.vehicle, 5);
}

TEST(Recording, AnotherVersionOrADamagedFileIsRefusedWithOneLine) {
    testsupport::TempFolder folder;
    const std::string good = writeSample(folder / "run.rec");
    // Works on a copy of the good text and changes the first match only, so each case carries one
    // piece of damage. The check names a search text that no longer occurs in the sample.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    const std::string damaged = "the recording run.rec is damaged: ";
    // The line numbers follow from the sample's 29 lines: 13 to 17 hold the starting settings (a
    // header, three values, 'end 3'), 18 is 'input', 19 to 22 are the frames, 23 the frame count,
    // 24 the outcome and 25 to 29 the ending settings. Adding a header line or a setting to the
    // sample shifts them.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {replace("version 9.9.9", "version 9.9.8"),
         "the recording run.rec was made by busgame 9.9.8; this is busgame 9.9.9, which does not replay it (a run "
         "repeats only with the same program)"},
        {replace("busgame-recording 1", "busgame-recording 2"),
         "the recording run.rec is in another format (busgame-recording 2); this busgame 9.9.9 reads busgame-recording 1"},
        {"", damaged + "line 1: it was cut off where the first line should be"},
        {"\x89PNG\r\n", damaged + "it is not a busgame recording"},
        {good.substr(0, good.size() - 1), damaged + "line 29: it was cut off in the middle of a line"},
        {good.substr(0, good.find("frames 8")), damaged + "line 23: it was cut off where the frames line should be"},
        {good.substr(0, good.find("outcome")), damaged + "line 24: it was cut off where the outcome line should be"},
        {good + "extra\n", damaged + "line 30: something follows the outcome"},
        {replace("seed 42", "seed -1"), damaged + "line 3: the seed is a whole number"},
        {replace("platform desktop", "platform amiga"), damaged + "line 4: the platform is desktop, android or ios"},
        {replace("start play career 3 -", "start play career 31 -"),
         damaged + "line 5: start is 'menus' or 'play MODE LEVEL BUS' (a '-' where none was chosen)"},
        {replace("demo 0", "demo yes"), damaged + "line 7: demo is 0 or 1, not 'yes'"},
        {replace("autopilot 0\n", ""), damaged + "line 6: the autopilot line should be here, not 'demo 0'"},
        {replace("int cash 1500", "int cash -5"), damaged + "the settings of lines 13 to 17: \"cash\": -5 is outside 0..2147483647"},
        {replace("int cash 1500", "int cash lots"),
         damaged + "the settings of lines 13 to 17: their line 2 ('lots' is not a 32-bit integer)"},
        {replace("end 3\ninput", "end 4\ninput"),
         damaged + "the settings of lines 13 to 17: its end line counts 4 values, the file holds 3"},
        {replace("\n33333\n", "\n0\n"),
         damaged + "line 20: a frame starts with its time, '-' or 1 to 60000000 microseconds, not '0'"},
        {replace("\n33333\n", "\n33333 \n"), damaged + "line 20: a frame's items are separated by single spaces"},
        {replace("= 5", "= 0"), damaged + "line 21: '= N' needs a number of frames, 1 or more, and nothing after it"},
        {replace("= 5", "= 5 k:A:100"), damaged + "line 21: '= N' needs a number of frames, 1 or more, and nothing after it"},
        {replace("input\n-", "input\n= 3\n-"), damaged + "line 19: a run of frames before the first frame"},
        {replace("p:0:press", "p:0:poke"), damaged + "line 22: a pointer's phase is press, drag or release"},
        {replace("frames 8", "frames 9"), damaged + "line 23: the frames line counts 9 frames, the recording holds 8"},
        {replace("= 5", "= 10000001"), damaged + "line 21: '= N' needs a number of frames, 1 or more, and nothing after it"},
    };
    // The whole message is compared, so a change of wording in the parser has to be made here too.
    for (const auto& [text, why] : cases) {
        const ReadResult r = parse(text, "run.rec", "9.9.9", kShippedKeys);
        EXPECT_FALSE(r.recording) << why;
        EXPECT_EQ(r.error, why);
    }
}

TEST(OutsideFile, OnlyARegularFileWithinItsSizeIsRead) {
    testsupport::TempFolder folder;
    std::string text;
    std::ofstream(folder / "small.txt") << "hello\n";
    // The limit is inclusive: 'hello' and its newline are exactly 6 bytes, so 6 passes and 5 is
    // refused.
    EXPECT_EQ(app::readOutsideFile((folder / "small.txt").string(), 6, text), "");
    EXPECT_EQ(text, "hello\n");
    EXPECT_EQ(app::readOutsideFile((folder / "small.txt").string(), 5, text), "it is larger than 5 bytes");
    // A refusal empties the output, so the text of the earlier successful read is not left behind.
    EXPECT_EQ(text, "");
    EXPECT_EQ(app::readOutsideFile((folder / "none").string(), 5, text), "there is no such file");
    EXPECT_EQ(app::readOutsideFile(folder.path().string(), 5, text), "it is a folder");
    // A FIFO with no writer would block an ordinary open for ever.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(app::readOutsideFile((folder / "fifo").string(), 5, text), "it is not a regular file");
    std::string why;
    // Creating is refused for a FIFO too: the result is -1 in place of a descriptor, and the
    // reason comes back through the second argument.
    EXPECT_EQ(app::createOutsideFile((folder / "fifo").string(), why), -1);
    EXPECT_EQ(why, "it is not a regular file");
}

}  // namespace
