// The busgame program run as a player or a script would: a headless session through the scene
// chain, the settings it leaves behind, a bad argument, and a second game on the same data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using DataDir = testsupport::TempFolder;

namespace {
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    bool has(const std::string& line) const { return output.find(line + "\n") != std::string::npos; }
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs the program with `args` (no shell) and `env` added to its environment, and gathers what
// it prints.
ProgramRun runProgram(const std::vector<std::string>& args, const Environment& env = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        std::string program = BUSGAME_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    ProgramRun r;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) r.output.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the game's content folder that a test may spoil.
struct ContentCopy {
    testsupport::TempFolder folder{"busgame-content"};
    ContentCopy() {
        for (const auto& entry : fs::directory_iterator(fs::path(BUSGAME_SOURCE_DIR) / "data"))
            fs::copy(entry.path(), folder / entry.path().filename().string(), fs::copy_options::recursive);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    }
    std::string read(const std::string& name) const { return readText(folder / name); }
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
    std::ifstream settings(data.path() / "settings.txt");
    std::stringstream text;
    text << settings.rdbuf();
    EXPECT_NE(text.str().find("int GDPR 0\n"), std::string::npos) << text.str();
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
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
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
    kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("another busgame is already running with the data folder"), std::string::npos)
        << second.output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stopped game saves and exits cleanly";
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
         "vehicles.json: line 16, column 13: holds a number too large to read"},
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
    const std::string settings = readText(data.path() / "settings.txt");
    for (const char* line : {"int levelno 12\n", "int vehicle 2\n", "int vehicle0lock 1\n", "int traction 1\n",
                             "float sound 1\n", "int unlocklevelno 12\n"})
        EXPECT_NE(settings.find(line), std::string::npos) << line << settings;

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
    for (const std::string& text : {r.output, readText(log)}) {
        EXPECT_EQ(text.find("chalta reh\nchalta reh\n"), std::string::npos) << text;
        const std::string tail = text.substr(text.rfind("chalta reh\n"));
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
    EXPECT_TRUE(r.has("busgame: cannot read the script " + (data / "none.txt").string())) << r.output;

    std::ofstream(script, std::ios::binary | std::ios::trunc) << "wait 5 s\n";
    r = runProgram({"--headless", "--frames", "30", "--data-dir", (data / "game").string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.has("busgame: script " + script.string() + ": the run ended at line 1 (wait 5 s)")) << r.output;
}
}  // namespace
