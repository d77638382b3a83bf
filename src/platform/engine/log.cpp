// The debug log sinks: stderr, an optional file and the capture stack used by tests.
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// The log is written from the main thread only, like everything else in the game.
FILE* logFile = nullptr;
bool toStderr = true;
LogCapture* innermost = nullptr;
}  // namespace

void debugLog(std::string_view line) {
    if (toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (logFile) {
        std::fwrite(line.data(), 1, line.size(), logFile);
        std::fputc('\n', logFile);
        std::fflush(logFile);
    }
    for (LogCapture* c = innermost; c; c = c->outer_) c->lines_.emplace_back(line);
}

bool setLogFile(const std::filesystem::path& path) {
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    if (path.empty()) return true;
    logFile = std::fopen(path.c_str(), "a");
    return logFile != nullptr;
}

void setLogToStderr(bool on) { toStderr = on; }

LogCapture::LogCapture(bool echoToStderr) : outer_(innermost), previousEcho_(toStderr) {
    innermost = this;
    toStderr = echoToStderr;
}

LogCapture::~LogCapture() {
    innermost = outer_;
    toStderr = previousEcho_;
}

bool LogCapture::contains(std::string_view line) const { return count(line) > 0; }

size_t LogCapture::count(std::string_view line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
