// The game program run as a child process, as a player's command line would run it, with what it
// prints kept: the program tests read its log lines, the end-to-end tests its one summary line.
// BUSGAME_PROGRAM is the path of the built program, set by the test's CMake target.
#pragma once

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;      // -1 when it did not exit by itself
    int signal = 0;         // the signal that ended it, when one did
    bool timedOut = false;  // it was still running at the deadline and was killed
    std::string output;     // stdout, and stderr too unless the run kept it apart
    bool has(const std::string& line) const { return output.find(line + "\n") != std::string::npos; }
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (size_t at = output.find(line + "\n"); at != std::string::npos; at = output.find(line + "\n", at + 1)) ++n;
        return n;
    }
};

using Environment = std::vector<std::pair<std::string, std::string>>;

struct RunSetup {
    Environment env{};                    // added to the program's environment
    std::vector<std::string> unset{};     // taken out of it
    std::function<void()> inChild{};      // run in the child just before the program starts
    double deadline = 60.0;               // seconds; a program still running then is killed; 0: none
    std::function<void(pid_t)> whileRunning{};  // called once in the parent, the program started
    bool verbose = true;                  // the debug log on the terminal too (--verbose)
    bool withStderr = true;               // stderr into `output` (else it goes to the test's own)
};

// Runs the program with `args` (no shell) and gathers what it prints. A run that hangs is killed at
// the deadline, so a fault never holds the suite.
inline ProgramRun runProgram(const std::vector<std::string>& args, const RunSetup& setup) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        if (setup.withStderr) dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        for (const auto& [name, value] : setup.env) setenv(name.c_str(), value.c_str(), 1);
        for (const auto& name : setup.unset) unsetenv(name.c_str());
        if (setup.inChild) setup.inChild();
        std::vector<char*> argv;
        std::string program = BUSGAME_PROGRAM;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        if (setup.verbose) copy.insert(copy.begin(), "--verbose");
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (setup.whileRunning) setup.whileRunning(pid);
    ProgramRun r;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(setup.deadline);
    char buf[4096];
    for (;;) {
        int waitMs = -1;
        if (setup.deadline > 0.0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            waitMs = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (waitMs == 0 || poll(&p, 1, waitMs) == 0) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        r.output.append(buf, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return r;
}

inline ProgramRun runProgram(const std::vector<std::string>& args, const Environment& env = {}) {
    return runProgram(args, RunSetup{.env = env});
}

// A whole level or a long drive: stdout alone (its summary line), without a deadline, quiet and
// without a sound device.
inline ProgramRun runGame(const std::vector<std::string>& args) {
    return runProgram(args, RunSetup{.env = {{"SDL_AUDIODRIVER", "dummy"}}, .deadline = 0.0, .verbose = false,
                                     .withStderr = false});
}

}  // namespace testsupport
