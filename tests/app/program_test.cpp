// The busgame program run as a player or a script would: a headless session through the scene
// chain, the settings it leaves behind, a bad argument, and a second game on the same data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_program.h"
#include "support/temp_folder.h"
#include "support/text_file.h"

namespace fs = std::filesystem;
using DataDir = testsupport::TempFolder;

namespace {

using testsupport::Environment;
using testsupport::ProgramRun;
using testsupport::readText;
using testsupport::RunSetup;
using testsupport::runProgram;

// A copy of the game's content folder that a test may spoil.
struct ContentCopy {
    testsupport::TempFolder folder{"busgame-content"};
    ContentCopy() {
        // Copies the entries one at a time into the existing folder; the recursive option brings
        // subfolders along with their contents.
        for (const auto& entry : fs::directory_iterator(fs::path(BUSGAME_SOURCE_DIR) / "data"))
            fs::copy(entry.path(), folder / entry.path().filename().string(), fs::copy_options::recursive);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    }
    std::string read(const std::string& name) const { return readText(folder / name); }
    // Handed to runProgram, this points the child at the damaged copy in place of the game's own
    // data folder.
    Environment env() const { return {{"BUSGAME_CONTENT_DIR", folder.path().string()}}; }
};

}  // namespace

TEST(Program, AHeadlessRunGoesFromTheLoadingSceneToSceneOneAndLeavesItsFiles) {
    DataDir data;
    const ProgramRun r = runProgram({"--headless", "--frames", "200", "--seed", "3", "--ads-log", "--data-dir", data.path()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.has("busgame " BUSGAME_VERSION " on desktop, seed 3")) << r.output;
    const size_t loading = r.output.find("scene 0: loading\n");
    const size_t menu = r.output.find("scene 1: main menu\n");
    ASSERT_NE(loading, std::string::npos) << r.output;
    ASSERT_NE(menu, std::string::npos) << r.output;
    EXPECT_LT(loading, menu);
    // The ad service's start is in between, the banner shown once the menu asks for it.
    for (const char* line : {"Ad SDK: initialised", "Ad SDK: Initialize_Banner", "Ad SDK: InitializeMRecAds",
                             "Ad SDK: Request_Interstitial", "Ad SDK: RequestRewardedVideo", "Ad SDK: ShowBanner"})
        EXPECT_TRUE(r.has(line)) << line << "\n" << r.output;
    // What the service and the menu write on the way reached the disk.
    const std::string settings = readText(data.path() / "settings.txt");
    EXPECT_NE(settings.find("int GDPR 0\n"), std::string::npos) << settings;
}

TEST(Program, StartedWithStderrClosedTheLogLandsOnlyInItsFile) {
    DataDir data;
    const pid_t pid = fork();
    if (pid == 0) {
        close(2);  // stderr only: the first file opened takes its number
        const std::string log = (data.path() / "run.log").string();
        execl(BUSGAME_PROGRAM, BUSGAME_PROGRAM, "--headless", "--frames", "200", "--seed", "3", "--data-dir",
              data.path().c_str(), "--log", log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The line is in the log file once: not in whatever took stderr's number, nor twice in the log.
    const std::string line = "busgame " BUSGAME_VERSION " on desktop, seed 3\n";
    for (const auto& entry : fs::directory_iterator(data.path())) {
        const std::string text = readText(entry.path());
        const size_t first = text.find(line);
        if (entry.path().filename() == "run.log") {
            ASSERT_NE(first, std::string::npos);
            EXPECT_EQ(text.find(line, first + 1), std::string::npos) << text;
        } else {
            EXPECT_EQ(first, std::string::npos) << entry.path().filename();
        }
    }
    EXPECT_TRUE(fs::exists(data.path() / "settings.txt"));
}

TEST(Program, ABadArgumentPrintsWhatIsWrongAndTheUsage) {
    const ProgramRun r = runProgram({"--frames", "soon"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.has("busgame: --frames needs a whole number of frames, not 'soon'")) << r.output;
    EXPECT_NE(r.output.find("usage: busgame [options]"), std::string::npos);
}

TEST(Program, ASecondGameOnTheSameDataFolderIsRefused) {
    DataDir data;
    const pid_t first = fork();
    if (first == 0) {
        // A long run holds the folder until it is stopped.
        execl(BUSGAME_PROGRAM, BUSGAME_PROGRAM, "--headless", "--data-dir", data.path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Wait until the first one holds the lock (it writes its settings file on the way).
    for (int i = 0; i < 200 && !fs::exists(data.path() / "settings.txt"); ++i) usleep(20000);
    const ProgramRun second = runProgram({"--headless", "--frames", "1", "--data-dir", data.path()});
    // A player at a window plays on, told that nothing is saved (the card itself: NoticeToast's test).
    const ProgramRun window = runProgram({"--frames", "30", "--data-dir", data.path(), "--level", "1"},
                                         RunSetup{.env = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}},
                                                  .deadline = 30});
    kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("another busgame is already running with the data folder"), std::string::npos)
        << second.output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stopped game saves and exits cleanly";
    EXPECT_EQ(window.exitCode, 0) << window.output;
    EXPECT_TRUE(window.has("another busgame is already running with the data folder " + data.path().string() +
                           "; playing without saving"))
        << window.output;
    EXPECT_TRUE(window.has("scene 5: play")) << window.output;
    EXPECT_EQ(readText(data.path() / "settings.txt").find("levelno"), std::string::npos) << "the second game wrote nothing";
}

TEST(Program, AContentFaultStopsTheGameBeforeAWindowOpens) {
    struct Case {
        const char* what;
        std::string file;
        std::string (*spoil)(std::string);
        std::string message;
    };
    const Case cases[] = {
        {"missing field", "vehicles.json",
         [](std::string t) { return t.replace(t.find("\"mass\""), 6, "\"weight\""); },
         "vehicles.json: vehicles[0].body.mass: is missing"},
        {"huge number", "vehicles.json",
         [](std::string t) { return t.replace(t.find("12000"), 5, "1e999"); },
         "vehicles.json: line 18, column 13: holds a number too large to read"},
        {"deep nesting", "ads.json",
         [](std::string t) { return t.insert(t.find('{') + 1, "\"x\": " + std::string(100000, '[') + std::string(100000, ']') + ","); },
         "ads.json: line 1, column 106: nests deeper than 100 levels"},
        {"missing file", "vehicles.json", [](std::string) { return std::string(); }, "vehicles.json: cannot be read"},
        {"town route off the streets", "town.json",
         [](std::string t) { return t.replace(t.find("\"bakers-row\", \"market-square\""), 29, "\"hilltop\""); },
         "town.json: trafficRoutes[0].intersections[1]: is not joined by a street to \"church-square\", the intersection "
         "before it on the route"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy content;
        if (std::string(c.what) == "missing file") fs::remove(content.folder / c.file);
        else content.write(c.file, c.spoil(content.read(c.file)));
        DataDir data;
        // A window run: a fault found after the window opened would show up as a missing display
        // here, or as a black window on a desktop.
        const ProgramRun r = runProgram({"--frames", "1", "--data-dir", data.path() / "game"}, content.env());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_TRUE(r.has("busgame: " + (content.folder / c.message).string())) << r.output;
        EXPECT_EQ(r.output.find("display"), std::string::npos) << r.output;
        EXPECT_LT(r.output.size(), 400u) << "one line, with no more than an excerpt of the file";
        EXPECT_FALSE(fs::exists(data.path() / "game")) << "the data folder is not touched";
    }
}

TEST(Program, APictureThatCannotBeWrittenIsRefusedBeforeTheFirstFrame) {
    DataDir data;
    // This folder exists so that the first case names a real folder and the last has a valid place
    // for its picture; "no" is never created.
    fs::create_directories(data.path() / "shots");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::string folder = (data.path() / "shots").string();
    const std::string nowhere = (data.path() / "no" / "x.png").string();
    const std::vector<Case> cases = {
        {{"--screenshot", folder}, 1, "busgame: cannot write the picture " + folder + ": it is a folder"},
        {{"--screenshot", nowhere}, 1,
         "busgame: cannot write the picture " + nowhere + ": its folder " + (data.path() / "no").string() + " does not exist"},
        {{"--screenshot", folder + "/x.png", "--frames", "0"}, 2,
         "busgame: --screenshot needs at least one frame to draw, not --frames 0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Names a folder that does not exist yet, so its absence afterwards shows that the refusal
        // came before any data was stored.
        args.insert(args.end(), {"--data-dir", (data.path() / "game").string()});
        const ProgramRun r = runProgram(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE(r.has(c.message)) << r.output;
        EXPECT_EQ(r.output.find("scene 0"), std::string::npos) << "no frame ran: " << r.output;
        EXPECT_FALSE(fs::exists(data.path() / "game"));
    }
}

// A data folder as a player who has opened levels 1 to 12 and bought bus 2 leaves it.
void seedProgress(const fs::path& folder) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a program is started on it.
    std::ofstream(folder / "settings.txt") << "busgame-settings 1\n"
                                              "int unlocklevelno 12\n"
                                              "int vehicle2lock 1\n"
                                              "end 2\n";
}

TEST(Program, PlayOptionsOpenThePlaySceneAsTheMenusWouldLeaveIt) {
    DataDir data;
    seedProgress(data.path());
    const ProgramRun r = runProgram({"--headless", "--frames", "30", "--seed", "5", "--data-dir", data.path(),
                                     "--mode", "career", "--level", "12", "--vehicle", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.has("scene 5: play")) << r.output;
    EXPECT_EQ(r.output.find("scene 0: loading"), std::string::npos) << "straight into the play scene";
    EXPECT_TRUE(r.has("LevelManager in passenger : 5")) << r.output;
    // The seeded file holds only the open level and the lock of bus 2. The chosen level and
    // vehicle and the other values must have been written by the run, while unlocklevelno has to
    // survive it.
    const std::string settings = readText(data.path() / "settings.txt");
    for (const char* line : {"int levelno 12\n", "int vehicle 2\n", "int vehicle0lock 1\n", "int traction 1\n",
                             "float sound 1\n", "int unlocklevelno 12\n"})
        EXPECT_NE(settings.find(line), std::string::npos) << line << settings;

    // Runs on the same folder, so it starts from the settings the career run left, including its
    // level 12, and must still open no stops.
    const ProgramRun free = runProgram({"--headless", "--frames", "30", "--data-dir", data.path(), "--mode", "free"});
    ASSERT_EQ(free.exitCode, 0) << free.output;
    EXPECT_TRUE(free.has("scene 5: play"));
    EXPECT_EQ(free.output.find("LevelManager in passenger"), std::string::npos) << "free mode opens no stops";
}

TEST(Program, ALevelNotOpenOrABusNotOwnedIsRefused) {
    DataDir data;
    seedProgress(data.path());
    const std::string before = readText(data.path() / "settings.txt");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--level", "13"}, "busgame: level 13 is not open yet: levels 1 to 12 are; complete level 12 to open the next"},
        {{"--mode", "career", "--vehicle", "3"}, "busgame: bus 3 is not owned yet; buy it in the vehicle selection first"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", data.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun r = runProgram(args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_TRUE(r.has(c.message)) << r.output;
        EXPECT_EQ(r.output.find("scene 5"), std::string::npos);
    }
    EXPECT_EQ(readText(data.path() / "settings.txt"), before) << "a refusal writes nothing";

    DataDir fresh;  // one level open: no "levels 1 to 1"
    const ProgramRun first = runProgram({"--headless", "--frames", "5", "--data-dir", fresh.path(), "--level", "2"});
    EXPECT_EQ(first.exitCode, 2) << first.output;
    EXPECT_TRUE(first.has("busgame: level 2 is not open yet: only level 1 is; complete level 1 to open the next"))
        << first.output;
}

// The bus's probe writes "chalta reh" twice a frame: on the terminal and in the log file the run
// is one line and its count, the count written when the program ends.
TEST(Program, ARunOfOneLogLineEndsWithItsCount) {
    DataDir data;
    const fs::path log = data.path() / "run.log";
    const ProgramRun r =
        runProgram({"--headless", "--sandbox", "--frames", "30", "--seed", "3", "--data-dir", data.path(), "--log", log});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The terminal output and the log file are held to the same rules, one after the other.
    for (const std::string& text : {r.output, readText(log)}) {
        EXPECT_EQ(text.find("chalta reh\nchalta reh\n"), std::string::npos) << text;
        // Cuts the text from the last occurrence of the line. If the line is missing, rfind gives
        // npos and substr throws, which fails the test.
        const std::string tail = text.substr(text.rfind("chalta reh\n"));
        // Searching backwards from position 0 can match only at the start, so this requires the
        // count to follow directly after the line.
        EXPECT_EQ(tail.rfind("chalta reh\n(last line repeated ", 0), 0u) << text;
        EXPECT_EQ(tail.back(), '\n');
        EXPECT_NE(tail.find(" times)\n"), std::string::npos) << text;
    }
}

namespace {
TEST(Program, AScriptThatFailsExitsOneNamingTheStepAndOneThatCannotBeReadExitsTwo) {
    DataDir data;
    const fs::path script = data / "walk.txt";
    auto runScript = [&](const std::string& text) {
        std::ofstream(script, std::ios::binary | std::ios::trunc) << text;
        return runProgram({"--headless", "--data-dir", (data / "game").string(), "--script", script.string()});
    };
    fs::create_directories(data / "game");
    ProgramRun r = runScript("wait 2.1 s\nexpect scene 1\nexpect stored traction 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.has("script: " + script.string() + ": 3 steps done")) << r.output;

    r = runScript("wait 1 s\nexpect scene 1\n");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.has("busgame: " + script.string() + ":2: expect scene 1: the scene is 0")) << r.output;

    r = runScript("wait 1 s\n\npress\n");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(r.has("busgame: script " + script.string() + ":3: press needs a button's name")) << r.output;
    EXPECT_EQ(r.output.find("scene 0"), std::string::npos) << "nothing runs";

    r = runProgram({"--headless", "--data-dir", (data / "game").string(), "--script", (data / "none.txt").string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(r.has("busgame: cannot read the script " + (data / "none.txt").string() + ": there is no such file")) << r.output;

    std::ofstream(script, std::ios::binary | std::ios::trunc) << "wait 5 s\n";
    r = runProgram({"--headless", "--frames", "30", "--data-dir", (data / "game").string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.has("busgame: script " + script.string() + ": the run ended at line 1 (wait 5 s)")) << r.output;
}
}  // namespace

// Whatever is planted at the analytics file's name in the data folder, the run goes on, writes
// nowhere else and says once why the events are dropped.
TEST(Program, AnAnalyticsFileThatIsNotAPlainFileIsRefusedOnceAndNeverWrittenThrough) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& planted, const fs::path& outside)> plant;
        const char* why;
    };
    const Case cases[] = {
        {"a link to a file outside",
         [](const fs::path& planted, const fs::path& outside) {
             std::ofstream(outside) << "";
             fs::create_symlink(outside, planted);
         },
         "it is a link"},
        {"a dangling link", [](const fs::path& planted, const fs::path& outside) { fs::create_symlink(outside, planted); },
         "it is a link"},
        {"a FIFO nobody reads", [](const fs::path& planted, const fs::path&) { ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a folder", [](const fs::path& planted, const fs::path&) { fs::create_directory(planted); }, "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataDir data;
        const fs::path planted = data.path() / "game" / "analytics.jsonl", outside = data.path() / "elsewhere.jsonl";
        fs::create_directories(data.path() / "game");
        c.plant(planted, outside);
        // Level 1 sends its start event as the play scene comes up.
        const ProgramRun r = runProgram({"--headless", "--frames", "30", "--level", "1", "--data-dir", (data.path() / "game").string()},
                                        RunSetup{.deadline = 20});
        ASSERT_FALSE(r.timedOut) << r.output;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.count("analytics: cannot write " + planted.string() + " (" + c.why + "); events are dropped"), 1u)
            << r.output;
        std::error_code ec;
        EXPECT_EQ(fs::exists(outside, ec) ? fs::file_size(outside, ec) : 0u, 0u) << "nothing went through the link";
    }
    // A plain file takes the event.
    DataDir data;
    const ProgramRun r = runProgram({"--headless", "--frames", "30", "--level", "1", "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(readText(data.path() / "analytics.jsonl").find("\"level_start\""), std::string::npos);
}

// A FIFO that nobody opens from the other end, named as the log, the picture or the script, is
// refused at once instead of holding the program before its first frame.
TEST(Program, AFifoNamedAsTheLogThePictureOrTheScriptIsRefusedWithoutWaiting) {
    DataDir data;
    const fs::path fifo = data.path() / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string game = (data.path() / "game").string();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"--headless", "--frames", "5", "--log", fifo.string()}, 1,
         "busgame: cannot write the log file " + fifo.string() + ": it is not a regular file"},
        {{"--screenshot", fifo.string()}, 1, "busgame: cannot write the picture " + fifo.string() + ": it is not a regular file"},
        {{"--headless", "--script", fifo.string()}, 2, "busgame: cannot read the script " + fifo.string() + ": it is not a regular file"},
        {{"--headless", "--script", data.path().string()}, 2,
         "busgame: cannot read the script " + data.path().string() + ": it is a folder"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", game});
        const ProgramRun r = runProgram(args, RunSetup{.deadline = 10});
        ASSERT_FALSE(r.timedOut) << c.message;
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE(r.has(c.message)) << r.output;
    }
}

// A closed terminal (SIGHUP), like SIGTERM and SIGINT, ends the run at the next frame with the
// final save, and exit code 0.
TEST(Program, SighupEndsTheRunWithItsFinalSaveLikeSigterm) {
    for (int sig : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        DataDir data;
        const fs::path settings = data.path() / "settings.txt";
        double stopping = -1;  // seconds from the signal to the end
        const ProgramRun r = runProgram({"--headless", "--data-dir", data.path()},
                                        RunSetup{.deadline = 20, .whileRunning = [&](pid_t pid) {
                                                     for (int i = 0; i < 500 && !fs::exists(settings); ++i) usleep(10000);
                                                     const auto sent = std::chrono::steady_clock::now();
                                                     kill(pid, sig);
                                                     // Left for runProgram to reap; here only the time it takes.
                                                     siginfo_t info{};
                                                     for (int i = 0; i < 1000; ++i, usleep(10000)) {
                                                         info.si_pid = 0;
                                                         if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
                                                             stopping = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
                                                             break;
                                                         }
                                                     }
                                                 }});
        ASSERT_FALSE(r.timedOut) << r.output;
        EXPECT_EQ(r.signal, 0) << "ended by the signal itself: " << r.output;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(r.has(std::string("stopped by a signal (") + strsignal(sig) + "); progress saved")) << r.output;
        EXPECT_GE(stopping, 0.0);
        EXPECT_LT(stopping, 5.0) << "a generous bound: it takes well under a second";
        EXPECT_NE(readText(settings).find("int GDPR 0\n"), std::string::npos);
    }
}

// With no home to keep progress in and the working folder deleted under it, the game says where it
// cannot keep progress and how to give it a place, instead of aborting.
TEST(Program, WithNoHomeAndNoWorkingFolderTheGameSaysWhereProgressCannotBeKept) {
    DataDir data;
    const fs::path gone = data.path() / "gone";
    const ProgramRun r = runProgram({"--headless", "--frames", "5"},
                                    RunSetup{.unset = {"HOME", "XDG_DATA_HOME"}, .inChild = [&] {
                                                 fs::create_directory(gone);
                                                 if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) _exit(126);
                                             }, .deadline = 20});
    EXPECT_EQ(r.signal, 0) << r.output;
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.has("busgame: there is nowhere to keep progress and settings: neither HOME nor XDG_DATA_HOME is set and "
                      "the working folder cannot be found (No such file or directory); name a folder with --data-dir DIR"))
        << r.output;
}

// The script's word limits reach the program's exit code: a wait of a day or more, or a word of
// megabytes, is a script that cannot be read (2) and its message is short.
TEST(Program, AScriptWithAnEndlessWaitOrAHugeWordExitsTwoWithAShortMessage) {
    DataDir data;
    const fs::path script = data / "walk.txt";
    for (const std::string& text : {std::string("wait 1e18 s\n"), std::string("wait 2147483647 frames\n"),
                                    "press " + std::string(10 << 20, 'x') + " now\n"}) {
        std::ofstream(script, std::ios::binary | std::ios::trunc) << text;
        const ProgramRun r = runProgram({"--headless", "--data-dir", (data / "game").string(), "--script", script.string()},
                                        RunSetup{.deadline = 20});
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 2) << r.output.substr(0, 400);
        EXPECT_LT(r.output.size(), 400u) << r.output.substr(0, 400);
        EXPECT_EQ(r.output.find("scene 0"), std::string::npos);
    }
}

// Free drive takes its draws (the traffic, the autopilot's cruise) from --seed, as a career level
// takes its stops: one seed gives one run, another seed another.
TEST(Program, FreeDriveFollowsTheSeed) {
    auto cruise = [](const char* seed) {
        DataDir data;
        const ProgramRun r = runProgram({"--headless", "--mode", "free", "--autopilot", "--frames", "3000", "--seed", seed,
                                         "--data-dir", data.path()},
                                        RunSetup{.deadline = 60});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const size_t at = r.output.rfind("autopilot: free drive");
        return at == std::string::npos ? std::string() : r.output.substr(at);
    };
    const std::string one = cruise("1");
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(cruise("1"), one);
    EXPECT_NE(cruise("2"), one);
}

namespace {
// Lines of a log that belong to the recording or the script, not to the game's run.
std::string gameLines(const std::string& log) {
    std::istringstream in(log);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("record: ", 0) != 0 && line.rfind("script: ", 0) != 0) out += line + "\n";
    return out;
}

TEST(Program, TheTerminalIsQuietUnlessVerboseAndEachRunLogsToTheDataFolder) {
    DataDir data;
    const std::vector<std::string> args = {"--headless", "--frames", "150", "--seed", "3", "--data-dir", data.path()};
    ProgramRun r = runProgram(args, RunSetup{.verbose = false});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    const std::string first = readText(data / "busgame.log");
    EXPECT_EQ(first.rfind("busgame " BUSGAME_VERSION " on desktop, seed 3\n", 0), 0u) << first;
    EXPECT_NE(first.find("\nscene 1: main menu\n"), std::string::npos) << first;
    r = runProgram(args);
    EXPECT_TRUE(r.has("scene 0: loading")) << r.output;
    // Each run starts its own log; the one before is kept once.
    EXPECT_EQ(readText(data / "busgame.log"), first);
    EXPECT_EQ(readText(data / "busgame.log.old"), first);
}

// The career script walks the menus with presses and the autopilot plays the level: recorded, its
// replay without the script serves the same stop, ends with the same cash and writes the same log.
TEST(Program, ARecordedScriptedRunReplaysToTheSameRunLogAndOutcome) {
    DataDir data;
    const fs::path rec = data / "career.rec";
    const fs::path script = fs::path(BUSGAME_SOURCE_DIR) / "tests/scripts/career_level_done.txt";
    ProgramRun r = runProgram({"--headless", "--seed", "1", "--autopilot", "--data-dir", (data / "game").string(),
                               "--script", script.string(), "--record", rec.string(), "--log", (data / "rec.log").string()},
                              RunSetup{.deadline = 300, .verbose = false});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = runProgram({"--headless", "--replay", rec.string(), "--log", (data / "replay.log").string()}, RunSetup{.deadline = 300, .verbose = false});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("ended as recorded: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("cash absent -> 500"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("unlocklevelno absent -> 2"), std::string::npos) << r.output;
    const std::string recorded = gameLines(readText(data / "rec.log"));
    EXPECT_NE(recorded.find("level complete\n"), std::string::npos);
    EXPECT_EQ(gameLines(readText(data / "replay.log")), recorded);
    // The replay kept nothing in the player's folder.
    EXPECT_EQ(readText(data / "game/settings.txt").find("int cash 1000"), std::string::npos);

    // Cut short with --frames, a replay says where it stopped; a changed input is a changed run.
    r = runProgram({"--headless", "--replay", rec.string(), "--frames", "100"}, RunSetup{.deadline = 300, .verbose = false});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.has("replay: " + rec.string() + ": stopped after 100 of 20092 frames")) << r.output;
    std::string text = readText(rec);
    const size_t press = text.find(" p:41:press:");
    ASSERT_NE(press, std::string::npos) << "the script presses with a finger of its own";
    text.replace(text.find(':', press + 12) + 1, 1, "9");  // the press lands elsewhere
    std::ofstream(data / "moved.rec", std::ios::binary) << text;
    r = runProgram({"--headless", "--replay", (data / "moved.rec").string()}, RunSetup{.deadline = 300, .verbose = false});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("moved.rec: the run ended otherwise than recorded: \""), std::string::npos) << r.output;
}

TEST(Program, ARecordingThatCannotBeReplayedExitsTwoWithOneLineBeforeAnythingRuns) {
    DataDir data;
    const fs::path rec = data / "short.rec";
    ASSERT_EQ(runProgram({"--headless", "--frames", "30", "--seed", "2", "--level", "1", "--data-dir",
                          (data / "game").string(), "--record", rec.string()})
                  .exitCode,
              0);
    const std::string good = readText(rec);
    ASSERT_EQ(mkfifo((data / "fifo.rec").c_str(), 0600), 0);
    struct Case {
        std::string file, text, message;
    };
    const std::vector<Case> cases = {
        {"old.rec", std::string(good).replace(good.find(BUSGAME_VERSION), 1, "7"),
         "the recording " + (data / "old.rec").string() + " was made by busgame 7" +
             std::string(BUSGAME_VERSION).substr(1) + "; this is busgame " BUSGAME_VERSION ", which does not replay it"},
        {"cut.rec", good.substr(0, good.size() / 2), "the recording " + (data / "cut.rec").string() + " is damaged: line "},
        {"fifo.rec", "", "cannot read the recording " + (data / "fifo.rec").string() + ": it is not a regular file"},
        {"none.rec", "", "cannot read the recording " + (data / "none.rec").string() + ": there is no such file"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) std::ofstream(data / c.file, std::ios::binary) << c.text;
        const ProgramRun r = runProgram({"--headless", "--replay", (data / c.file).string()});
        EXPECT_EQ(r.exitCode, 2) << c.file << "\n" << r.output;
        EXPECT_EQ(r.output.rfind("busgame: " + c.message, 0), 0u) << r.output;
        EXPECT_EQ(r.output.find("scene 0"), std::string::npos) << "nothing runs";
    }
    // What shapes a run comes from its recording alone.
    const ProgramRun r = runProgram({"--headless", "--replay", rec.string(), "--seed", "3"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("leave out --seed"), std::string::npos) << r.output;
}
}  // namespace
