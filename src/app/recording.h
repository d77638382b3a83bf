// Recordings of a run: the program version, the seed and the choices the run was started with,
// the settings it started from, every frame's time and input changes, and the settings it ended
// with, so that a replay can both repeat the run and tell whether it did. The file is text:
//
//   busgame-recording 1
//   version 0.1.0
//   seed 4
//   platform desktop
//   start play career 1 0        (or: start menus; "-" for a level or bus not chosen)
//   autopilot 0 / demo 0 / quit-when-done 1 / sandbox 0 / services-headless 0 / ads-log 0
//   settings                     (then the settings file's own form, up to its end line)
//   input
//   16667 k:Up:110 a:Throttle:1  (a frame: its time in microseconds, or "-" for the fixed frame
//   - p:0:press:640:102          time, then its input changes; see engine/input_recording.h)
//   = 120                        (120 more frames with no input change and the same time)
//   frames 8718
//   outcome                      (the settings the run ended with, in the same form)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "engine/input_recording.h"
#include "engine/settings_schema.h"
#include "engine/settings_store.h"

namespace app::recording {

inline constexpr std::size_t kLargestFile = 64u * 1024 * 1024;
inline constexpr std::int64_t kMostFrames = 10'000'000;     // over 46 hours at 60 frames a second
inline constexpr std::int64_t kLongestFrame = 60'000'000;   // microseconds

// What shaped the run beside its input.
struct RunChoices {
    std::string version;
    std::uint64_t seed = 0;
    engine::PlatformKind platform = engine::PlatformKind::Desktop;
    bool opensPlayScene = false;  // then mode, level and vehicle are the command line's choices
    std::optional<PlayMode> mode;
    std::optional<int> level, vehicle;
    bool autopilot = false, demo = false, quitWhenDone = true, sandbox = false;
    bool servicesHeadless = false;  // full-screen ads close themselves
    bool adsLog = false;
};

struct Frame {
    std::optional<std::int64_t> micros;  // empty: the fixed frame time
    engine::InputFrame input;
    std::int64_t count = 1;              // frames alike (more than one only with no input)
};

struct Recording {
    RunChoices run;
    engine::SettingsStore::Map startSettings, endSettings;
    std::vector<Frame> frames;
    std::int64_t frameCount = 0;
};

// The frame time a frame of `frame` runs with.
double frameSeconds(const Frame& frame);

// Writes a recording as the run goes: the head at once, frames as they come, the end last.
class Writer {
public:
    Writer() = default;
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Creates the file and writes the head; returns why it cannot, or "".
    std::string open(const std::string& path, const RunChoices& run, const engine::SettingsStore::Map& settings);
    // The frame time the next frame runs with: the measured one to the microsecond, so that what
    // is written is exactly what ran; the fixed one unchanged.
    double frameTime(double measured, bool fixed);
    void frame(const engine::InputFrame& input);
    // Writes the end; returns why the file could not be written, or "".
    std::string finish(std::int64_t frames, const engine::SettingsStore::Map& settings);

private:
    void write(std::string_view text);
    void drain();
    void flushRun();
    int fd_ = -1;
    std::string buffer_, error_;
    std::string frameTime_ = "-", lastTime_;
    std::int64_t run_ = 0;  // empty frames alike, not yet written
};

struct ReadResult {
    std::optional<Recording> recording;
    std::string error;  // the line to print when there is none
};

// Reads the text of a recording; `name` names it in messages. A recording of another version, or
// one that is damaged anywhere (cut off, a broken line, a value out of range), is refused whole.
ReadResult parse(std::string_view text, const std::string& name, std::string_view programVersion,
                 const engine::SettingsSchema& schema);

// The first difference between the settings a run ended with and the recorded ones, or "".
std::string firstDifference(const engine::SettingsStore::Map& recorded, const engine::SettingsStore::Map& replayed);
// "cash 0 -> 1000, levelno 1 -> 2" for the settings a run changed.
std::string changes(const engine::SettingsStore::Map& before, const engine::SettingsStore::Map& after);

}  // namespace app::recording
