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

// Runs the program with `args` (no shell) and gathers what it prints.
ProgramRun runProgram(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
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

}  // namespace

TEST(Program, AHeadlessRunGoesFromTheLoadingSceneToSceneOneAndLeavesItsFiles) {
    DataDir data;
    const ProgramRun r = runProgram({"--headless", "--frames", "200", "--seed", "3", "--ads-log", "--data-dir", data.path()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.has("busgame " BUSGAME_VERSION " on desktop, seed 3")) << r.output;
    const size_t loading = r.output.find("scene 0: loading\n");
    const size_t menu = r.output.find("scene 1: main menu stand-in\n");
    ASSERT_NE(loading, std::string::npos) << r.output;
    ASSERT_NE(menu, std::string::npos) << r.output;
    EXPECT_LT(loading, menu);
    // The ad service's start is in between, the banner shown once the menu asks for it.
    for (const char* line : {"Ad SDK: initialised", "Ad SDK: Initialize_Banner", "Ad SDK: InitializeMRecAds",
                             "Ad SDK: Request_Interstitial", "Ad SDK: RequestRewardedVideo", "Ad SDK: ShowBanner"})
        EXPECT_TRUE(r.has(line)) << line << "\n" << r.output;
    // "GDPR" is the one setting written on the way; it reached the disk.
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
