// The game program run as a child process, headless, with its standard output kept: the
// end-to-end tests play whole levels through it exactly as a player's command line would.
// BUSGAME_PROGRAM is the path of the built program, set by the test's CMake target.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace support {

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit by itself (a signal)
    std::string out;    // stdout
};

inline ProgramRun runGame(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> copy = args;
        std::string program = BUSGAME_PROGRAM;
        std::vector<char*> argv{program.data()};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    ProgramRun r;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace support
