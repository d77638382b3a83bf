// The debug log: plain text lines to stderr and, optionally, to a file.
// Tests capture it with LogCapture and assert on exact lines.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one diagnostic line (no trailing newline needed). On the terminal and in the file a run
// of identical lines is written once, then "(last line repeated N times)" (N the lines left out)
// when a different line comes, the file changes or the program ends; captures see every line.
void debugLog(std::string_view line);

// Writes the repeat count of a pending run of identical lines now (the program's end does too).
void flushLog();

// Also write every line to this file (appended); an empty path stops it. Returns false, with the
// reason in `why` when given, when it cannot be opened: only a regular file is, never waiting for
// a FIFO's reader.
bool setLogFile(const std::filesystem::path& path, std::string* why = nullptr);

// The run's own log: `file` started afresh (the last run's kept as FILE.old), opened only when it
// is, or can be, a regular file and never waiting on one. Returns why it cannot be, or "".
std::string openRunLog(const std::filesystem::path& file);

// Keeps stderr quiet, e.g. for benchmarks; lines still reach the file and captures.
void setLogToStderr(bool on);
bool logsToStderr();

// A line the player should see even with a quiet terminal (sound falling back to silence): to the
// log as any line, and to stderr when the log does not already go there.
void notice(std::string_view line);

// While alive, records every line written; captures nest (the innermost sees all lines too).
class LogCapture {
public:
    using LineSink = std::function<void(std::string_view line)>;
    explicit LogCapture(bool echoToStderr = false);
    // Hands each line to `sink` instead of keeping it: a listener for a run of any length.
    LogCapture(LineSink sink, bool echoToStderr);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    size_t count(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    friend void debugLog(std::string_view line);
    std::vector<std::string> lines_;
    LineSink sink_;
    LogCapture* outer_;
    bool previousEcho_;
};

}  // namespace engine
