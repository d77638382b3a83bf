// The debug log sinks: stderr, an optional file and the capture stack used by tests. The terminal
// and the file fold runs of one line, since some components write the same line every frame.
#include "engine/log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/safe_file.h"

namespace engine {
namespace {
// The log is written from the main thread only, like everything else in the game.
FILE* logFile = nullptr;
bool toStderr = true;
LogCapture* innermost = nullptr;

// The last line the sinks were given and how many copies of it they have not been shown.
std::string lastLine;
bool haveLastLine = false;
long long unwritten = 0;

void writeToSinks(std::string_view line) {
    if (toStderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (logFile) {
        std::fwrite(line.data(), 1, line.size(), logFile);
        std::fputc('\n', logFile);
        std::fflush(logFile);
    }
}

// Whatever path the program leaves by, a pending count still reaches the terminal and the file.
struct FlushAtExit {
    ~FlushAtExit() { flushLog(); }
} flushAtExit;
}  // namespace

void debugLog(std::string_view line) {
    for (LogCapture* c = innermost; c; c = c->outer_) {
        if (c->sink_) c->sink_(line);
        else c->lines_.emplace_back(line);
    }
    if (!toStderr && !logFile) {
        haveLastLine = false;  // nobody reads these: the next line shown starts afresh
        return;
    }
    if (haveLastLine && line == lastLine) {
        ++unwritten;
        return;
    }
    flushLog();
    writeToSinks(line);
    lastLine.assign(line);
    haveLastLine = true;
}

void flushLog() {
    if (unwritten == 0) return;
    writeToSinks("(last line repeated " + std::to_string(unwritten) + " times)");
    unwritten = 0;
}

bool setLogFile(const std::filesystem::path& path, std::string* why) {
    flushLog();
    // A new file starts with its own first line, not the middle of a run.
    haveLastLine = false;
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    if (path.empty()) return true;
    OpenedFile opened = openRegularFile(path, O_WRONLY | O_APPEND | O_CREAT);
    if (opened) logFile = ::fdopen(opened.fd.get(), "a");
    if (!logFile) {
        if (why) *why = opened ? std::strerror(errno) : opened.refusal;
        return false;
    }
    opened.fd.release();  // the stream owns it now
    return true;
}

std::string openRunLog(const std::filesystem::path& file) {
    flushLog();
    haveLastLine = false;
    if (logFile) std::fclose(logFile);
    logFile = nullptr;
    std::filesystem::path old = file;
    old += ".old";
    struct stat st {};
    // Only a regular file is kept; a link or anything else at the name is left where it is.
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::rename(file.c_str(), old.c_str());
    OpenedFile opened = openRegularFile(file, O_WRONLY | O_CREAT | O_TRUNC, Links::Refuse);
    if (!opened) return opened.refusal;
    logFile = ::fdopen(opened.fd.get(), "w");
    if (!logFile) return std::strerror(errno);
    opened.fd.release();  // the stream owns it now
    return "";
}
bool logsToStderr() { return toStderr; }

void notice(std::string_view line) {
    debugLog(line);
    if (toStderr) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void setLogToStderr(bool on) {
    if (on != toStderr) flushLog();
    toStderr = on;
}

LogCapture::LogCapture(bool echoToStderr) : outer_(innermost), previousEcho_(toStderr) {
    innermost = this;
    setLogToStderr(echoToStderr);
}

LogCapture::LogCapture(LineSink sink, bool echoToStderr) : LogCapture(echoToStderr) { sink_ = std::move(sink); }

LogCapture::~LogCapture() {
    innermost = outer_;
    setLogToStderr(previousEcho_);
}

bool LogCapture::contains(std::string_view line) const { return count(line) > 0; }

size_t LogCapture::count(std::string_view line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
