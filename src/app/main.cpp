// busgame's entry point: reads the command line and runs the game.
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

namespace {
// Started with stdin, stdout or stderr closed, the first files opened would take their numbers and
// the log would land in them: fill each gap with /dev/null before anything else is opened.
void keepStandardDescriptorsValid() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF && ::open("/dev/null", O_RDWR) != fd) return;
}
}  // namespace

int main(int argc, char** argv) {
    keepStandardDescriptorsValid();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "busgame: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::puts("busgame " BUSGAME_VERSION);
        return 0;
    }
    // Every fault the game can meet has its own message; this is the last word on one it did not
    // foresee, rather than an abort.
    try {
        return app::runGame(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "busgame: %s\n", e.what());
        return 1;
    }
}
