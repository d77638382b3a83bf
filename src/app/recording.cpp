// Writing and reading recordings. Reading is strict: the file is outside input, and a replay of a
// file that is wrong anywhere would be a different run that looks like the recorded one.
#include "app/recording.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "app/outside_file.h"
#include "core/settings_keys.h"
#include "engine/game_time.h"
#include "engine/settings_format.h"

namespace app::recording {
namespace {
// The reader compares the first line with this whole text. kFormatWord is the same text without
// its number, so a line that begins with the word but differs after it is reported as another
// format, and anything else as no busgame recording.
constexpr std::string_view kFormat = "busgame-recording 1";
constexpr std::string_view kFormatWord = "busgame-recording ";
// Writer::write lets text gather up to this many bytes before it drains, so a frame line normally
// costs an append and not a system call.
constexpr size_t kFlushAt = 64 * 1024;

// Takes the text only when from_chars uses up all of it: "12x" stops at the x and is refused, and
// so are an empty text, a leading space or plus sign, and a value too big for T.
template <class T>
bool number(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

std::string bit(bool b) { return b ? "1" : "0"; }

// For messages only. A float goes through a stream at its default six significant digits, so
// 1234567 reads 1.23457e+06; equality has to be tested on the values themselves.
std::string describe(const engine::SettingsStore::Value& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    std::ostringstream s;
    s << std::get<float>(v);
    return s.str();
}

// A key that is missing becomes "absent", so firstDifference and changes can describe either side
// without looking first.
std::string describe(const engine::SettingsStore::Map& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? "absent" : describe(it->second);
}

// The lines of the text, each without its newline; `cut` tells that the last one had none.
struct Lines {
    // What is still unread. It is a view, so the caller's text must outlive the reading.
    std::string_view text;
    // The number of the line handed out last, counted from 1. It is 0 before the first, and fault
    // then leaves the line number out of its message.
    size_t number = 0;
    // A newline ends a line and does not begin another: "a\n" gives "a" and then false, while
    // "a\nb" gives "a" and then "b" with `cut` set.
    bool next(std::string_view& line, bool& cut) {
        if (text.empty()) return false;
        const size_t nl = text.find('\n');
        cut = nl == std::string_view::npos;
        line = text.substr(0, nl);
        text = cut ? std::string_view() : text.substr(nl + 1);
        ++number;
        return true;
    }
};

// Goes through the text once, with no way back. Each helper takes the lines it needs and, on a
// problem, leaves the message in error_ and returns false, at which the caller gives up. The name
// and the schema are held by reference and must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, const std::string& name, const engine::SettingsSchema& schema)
        : lines_{text}, name_(name), schema_(schema) {}

    ReadResult read(std::string_view programVersion);

private:
    // The next line, or empty with the fault set when the file ends here.
    bool line(std::string_view& out, std::string_view expected);
    // Keeps the first message and ignores later ones, so the cause nearest the damage is the one
    // reported. It returns false in every case, which lets callers write `return fault(...)`. With
    // `atLine` false the message carries its own place, as the settings blocks do with their range
    // of lines.
    bool fault(const std::string& what, bool atLine = true) {
        if (error_.empty())
            error_ = "the recording " + name_ + " is damaged: " +
                     (atLine && lines_.number ? "line " + std::to_string(lines_.number) + ": " : "") + what;
        return false;
    }
    bool keyword(std::string_view word, std::string_view& value);
    bool flag(std::string_view word, bool& out);
    bool settings(engine::SettingsStore::Map& out);
    bool frames(Recording& r);

    Lines lines_;
    const std::string& name_;
    const engine::SettingsSchema& schema_;
    std::string error_;
};

bool Reader::line(std::string_view& out, std::string_view expected) {
    bool cut = false;
    if (!lines_.next(out, cut)) {
        ++lines_.number;
        return fault("it was cut off where " + std::string(expected) + " should be");
    }
    // A last line without its newline is refused even when it reads well, because "frames 87" may
    // be what is left of "frames 8718".
    if (cut) return fault("it was cut off in the middle of a line");
    return true;
}

// Takes the next line, which must be the word, one space and a value. The value may come out
// empty, as in "seed ", and it is left to the caller to refuse that.
bool Reader::keyword(std::string_view word, std::string_view& value) {
    std::string_view l;
    if (!line(l, "the " + std::string(word) + " line")) return false;
    if (l.substr(0, word.size() + 1) != std::string(word) + " ")
        return fault("the " + std::string(word) + " line should be here, not '" + engine::excerpt(l) + "'");
    // The comparison above has shown the line to be at least this long, so substr cannot throw
    // here.
    value = l.substr(word.size() + 1);
    return true;
}

bool Reader::flag(std::string_view word, bool& out) {
    std::string_view v;
    if (!keyword(word, v)) return false;
    if (v != "0" && v != "1") return fault(std::string(word) + " is 0 or 1, not '" + engine::excerpt(v) + "'");
    out = v == "1";
    return true;
}

// Gathers the lines up to and including the first that starts with "end " and gives them to the
// settings parser as one block. `out` is assigned only after every check has passed.
bool Reader::settings(engine::SettingsStore::Map& out) {
    const size_t first = lines_.number + 1;
    std::string block;
    for (;;) {
        std::string_view l;
        if (!line(l, "the end of the settings")) return false;
        // Lines takes the newline off, so it is put back for the parser.
        block.append(l).push_back('\n');
        if (l.substr(0, 4) == "end ") break;
    }
    engine::ParsedSettings parsed = engine::parseSettings(block);
    const std::string where =
        "the settings of lines " + std::to_string(first) + " to " + std::to_string(lines_.number) + ": ";
    // Dropped lines are as fatal as damage: a replay that started without one of the recorded
    // settings would start from a different state.
    if (!parsed.damage.empty()) return fault(where + parsed.damage, false);
    if (!parsed.droppedLines.empty()) return fault(where + "their " + parsed.droppedLines.front(), false);
    // A value can be well formed and still not be one the schema accepts for its key, so each pair
    // is checked again here.
    for (const auto& [key, value] : parsed.values)
        if (std::string why = schema_.problemWith(key, value); !why.empty())
            return fault(where + "\"" + key + "\": " + why, false);
    out = std::move(parsed.values);
    return true;
}

// Reads frame lines until the frames line. `lastTime` is empty both before the first frame and
// after a frame with the fixed time, so `haveFrame` is needed to tell the two apart.
bool Reader::frames(Recording& r) {
    std::optional<std::int64_t> lastTime;
    bool haveFrame = false;
    for (;;) {
        std::string_view l;
        if (!line(l, "the frames line")) return false;
        // The total must match the frames counted so far, which shows up lines that were lost or
        // added. A timed frame, a "-" frame and "= 120" make 1 + 1 + 120 = 122.
        if (l.substr(0, 7) == "frames ") {
            std::int64_t n = 0;
            if (!number(l.substr(7), n) || n != r.frameCount)
                return fault("the frames line counts " + engine::excerpt(l.substr(7)) + " frames, the recording holds " +
                             std::to_string(r.frameCount));
            return true;
        }
        if (r.frameCount >= kMostFrames) return fault("more than " + std::to_string(kMostFrames) + " frames");
        Frame f;
        size_t at = 0;
        auto token = [&]() {
            const size_t end = std::min(l.find(' ', at), l.size());
            std::string_view t = l.substr(at, end - at);
            at = end + 1;
            return t;
        };
        const std::string_view time = token();
        if (time == "=") {
            std::int64_t n = 0;
            if (!haveFrame) return fault("a run of frames before the first frame");
            // After the count `at` must be past the end of the line; in "= 120 x" it stops at the
            // x and the line is refused. The limit is compared by subtraction, so a huge count
            // cannot overflow a sum: with 9,999,990 frames read, "= 10" still fits and "= 11" does
            // not.
            if (!number(token(), n) || n < 1 || at <= l.size() || n > kMostFrames - r.frameCount)
                return fault("'= N' needs a number of frames, 1 or more, and nothing after it");
            // A run repeats the time of the last frame line, the fixed time included. It stays one
            // entry with a count and an empty input, however many frames it stands for.
            f.micros = lastTime;
            f.count = n;
        } else {
            if (time == "-") {
                f.micros.reset();
            } else {
                std::int64_t us = 0;
                if (!number(time, us) || us < 1 || us > kLongestFrame)
                    return fault("a frame starts with its time, '-' or 1 to 60000000 microseconds, not '" +
                                 engine::excerpt(time) + "'");
                f.micros = us;
            }
            // After the last token `at` is one past the size, which ends the loop. A trailing
            // space leaves it equal to the size, so one more, empty token is read and refused.
            while (at <= l.size()) {
                const std::string_view item = token();
                if (item.empty()) return fault("a frame's items are separated by single spaces");
                if (std::string why = engine::parseInputItem(item, f.input); !why.empty()) return fault(why);
            }
            lastTime = f.micros;
            haveFrame = true;
        }
        r.frameCount += f.count;
        r.frames.push_back(std::move(f));
    }
}

// Takes the parts in the order Writer::open and Writer::finish put them down, so a change to one
// side needs the same change on the other. It returns a whole recording or a message, not a
// recording read in part.
ReadResult Reader::read(std::string_view programVersion) {
    ReadResult result;
    Recording r;
    std::string_view l, v;
    if (!line(l, "the first line")) return {std::nullopt, error_};
    if (l != kFormat) {
        if (l.substr(0, kFormatWord.size()) == kFormatWord)
            return {std::nullopt, "the recording " + name_ + " is in another format (" + engine::excerpt(l) +
                                      "); this busgame " + std::string(programVersion) + " reads " + std::string(kFormat)};
        return {std::nullopt, "the recording " + name_ + " is damaged: it is not a busgame recording"};
    }
    if (!keyword("version", v)) return {std::nullopt, error_};
    // Checked before the remaining lines, so that a file from another program version is reported
    // as that and not as damage at the first line that differs.
    if (v != programVersion)
        return {std::nullopt, "the recording " + name_ + " was made by busgame " + engine::excerpt(v) +
                                  "; this is busgame " + std::string(programVersion) +
                                  ", which does not replay it (a run repeats only with the same program)"};
    r.run.version = std::string(v);
    if (!keyword("seed", v)) return {std::nullopt, error_};
    // The comma runs fault for its message, drops its false and returns error_. The same form is
    // used further down.
    if (!number(v, r.run.seed)) return {std::nullopt, (fault("the seed is a whole number"), error_)};
    if (!keyword("platform", v)) return {std::nullopt, error_};
    if (auto kind = engine::parsePlatformKind(v)) r.run.platform = *kind;
    else return {std::nullopt, (fault("the platform is desktop, android or ios"), error_)};
    if (!keyword("start", v)) return {std::nullopt, error_};
    if (v == "menus") {
        r.run.opensPlayScene = false;
    } else {
        // play MODE LEVEL VEHICLE
        const std::string bad = "start is 'menus' or 'play MODE LEVEL BUS' (a '-' where none was chosen)";
        std::istringstream words{std::string(v)};
        std::string play, mode, level, bus, more;
        // Reading `more` must fail, or there are words too many. The stream splits on whitespace,
        // so "play career 1 0" gives the four words wanted.
        if (!(words >> play >> mode >> level >> bus) || (words >> more) || play != "play")
            return {std::nullopt, (fault(bad), error_)};
        r.run.opensPlayScene = true;
        if (mode == "career") r.run.mode = PlayMode::Career;
        else if (mode == "free") r.run.mode = PlayMode::Free;
        else if (mode != "-") return {std::nullopt, (fault(bad), error_)};
        int n = 0;
        if (level != "-") {
            // The level, like the bus below, is held to the schema's rule for the setting of that
            // name, so its range is kept in one place.
            if (!number(level, n) || !schema_.problemWith(game::keys::levelno.name, n).empty())
                return {std::nullopt, (fault(bad), error_)};
            r.run.level = n;
        }
        if (bus != "-") {
            if (!number(bus, n) || !schema_.problemWith(game::keys::vehicle.name, n).empty())
                return {std::nullopt, (fault(bad), error_)};
            r.run.vehicle = n;
        }
    }
    // Each flag call uses up a line, so the order here is the order in the file, and || stops at
    // the first that fails.
    if (!flag("autopilot", r.run.autopilot) || !flag("demo", r.run.demo) || !flag("quit-when-done", r.run.quitWhenDone) ||
        !flag("sandbox", r.run.sandbox) || !flag("services-headless", r.run.servicesHeadless) ||
        !flag("ads-log", r.run.adsLog))
        return {std::nullopt, error_};
    // When the marker is wrong, fault sets the message and its false, negated, makes the whole
    // condition true. The settings are read only when the marker was right. The input and outcome
    // parts work the same way.
    if (!line(l, "the settings line") || (l != "settings" && !fault("the settings line should be here")) ||
        !settings(r.startSettings))
        return {std::nullopt, error_};
    if (!line(l, "the input line") || (l != "input" && !fault("the input line should be here")) || !frames(r))
        return {std::nullopt, error_};
    if (!line(l, "the outcome line") || (l != "outcome" && !fault("the outcome line should be here")) ||
        !settings(r.endSettings))
        return {std::nullopt, error_};
    bool cut = false;
    // Even an empty line after the outcome's end line is refused.
    if (lines_.next(l, cut)) return {std::nullopt, (fault("something follows the outcome"), error_)};
    result.recording = std::move(r);
    return result;
}
}  // namespace

// Uses the same product as Writer::frameTime, so a replayed frame gets exactly the double that the
// recorded frame ran with.
double frameSeconds(const Frame& f) {
    return f.micros ? static_cast<double>(*f.micros) * 1e-6 : static_cast<double>(engine::GameTime::kHeadlessFrame);
}

// The descriptor is still open here only when finish was not called. What is left in the buffer is
// then not written, and the file has no frames line or outcome, so the reader refuses it.
Writer::~Writer() {
    if (fd_ >= 0) ::close(fd_);
}

void Writer::write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kFlushAt) drain();
}

// A write may take only part of the buffer, so `done` moves on by what was taken. After the first
// error nothing more is written, but the buffer is still emptied so that it does not grow for the
// rest of the run; the error waits in error_ for finish.
void Writer::drain() {
    for (size_t done = 0; done < buffer_.size() && error_.empty();) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error_ = std::strerror(errno);
        else done += static_cast<size_t>(n);
    }
    buffer_.clear();
}

// Must run before any other line is added, because "= N" refers to the frame line before it.
void Writer::flushRun() {
    if (run_ == 0) return;
    const std::string line = "= " + std::to_string(run_) + "\n";
    run_ = 0;
    buffer_ += line;
}

// On failure fd_ stays negative, and frame and finish then do nothing. The head goes through the
// buffer like everything else.
std::string Writer::open(const std::string& path, const RunChoices& run, const engine::SettingsStore::Map& settings) {
    std::string why;
    fd_ = createOutsideFile(path, why);
    if (fd_ < 0) return why;
    std::string head = std::string(kFormat) + "\n";
    head += "version " + run.version + "\n";
    head += "seed " + std::to_string(run.seed) + "\n";
    head += "platform " + std::string(engine::platformName(run.platform)) + "\n";
    if (!run.opensPlayScene) {
        head += "start menus\n";
    } else {
        head += "start play ";
        head += !run.mode ? "-" : *run.mode == PlayMode::Free ? "free" : "career";
        head += " " + (run.level ? std::to_string(*run.level) : std::string("-"));
        head += " " + (run.vehicle ? std::to_string(*run.vehicle) : std::string("-")) + "\n";
    }
    head += "autopilot " + bit(run.autopilot) + "\ndemo " + bit(run.demo) + "\nquit-when-done " + bit(run.quitWhenDone) +
            "\nsandbox " + bit(run.sandbox) + "\nservices-headless " + bit(run.servicesHeadless) + "\nads-log " +
            bit(run.adsLog) + "\n";
    head += "settings\n" + engine::formatSettings(settings) + "input\n";
    write(head);
    return "";
}

// Call it before frame for the same frame: it leaves the time as text in frameTime_, which frame
// writes. A measured 0.0166671 s becomes "16667" and the frame runs with 0.016667.
double Writer::frameTime(double measured, bool fixed) {
    if (fixed) {
        frameTime_ = "-";
        return engine::GameTime::kHeadlessFrame;
    }
    // The clamp keeps the time in the range the reader accepts: anything that rounds to 0 becomes
    // 1 microsecond, and anything over a minute becomes a minute.
    const auto us = std::clamp<std::int64_t>(std::llround(measured * 1e6), 1, kLongestFrame);
    frameTime_ = std::to_string(us);
    return static_cast<double>(us) * 1e-6;
}

void Writer::frame(const engine::InputFrame& input) {
    if (fd_ < 0) return;
    // Only a frame without input and with the time of the last written line joins the run.
    // lastTime_ starts empty and no time is, so the first frame gets its own line. Three empty
    // frames of 16667 come out as "16667" and "= 2".
    if (input.empty() && frameTime_ == lastTime_) {
        ++run_;
        return;
    }
    flushRun();
    std::string line = frameTime_;
    if (!input.empty()) line += " " + engine::formatInputFrame(input);
    line += "\n";
    write(line);
    lastTime_ = frameTime_;
}

// `frames` has to equal the number of calls to frame, or the reader refuses the file. The pending
// run goes out first, since it belongs before the frames line.
std::string Writer::finish(std::int64_t frames, const engine::SettingsStore::Map& settings) {
    if (fd_ < 0) return error_;
    flushRun();
    buffer_ += "frames " + std::to_string(frames) + "\noutcome\n" + engine::formatSettings(settings);
    drain();
    // Close can report a write that failed late, so its result counts too, unless an earlier error
    // is already kept. Setting fd_ to -1 keeps the destructor from closing it again.
    if (::close(fd_) != 0 && error_.empty()) error_ = std::strerror(errno);
    fd_ = -1;
    return error_;
}

ReadResult parse(std::string_view text, const std::string& name, std::string_view programVersion,
                 const engine::SettingsSchema& schema) {
    return Reader(text, name, schema).read(programVersion);
}

// Looks at the recorded keys first and then at those only the replay has, so a missing or an extra
// key counts as a difference. An int and a float are different even when both print as 1.
std::string firstDifference(const engine::SettingsStore::Map& recorded, const engine::SettingsStore::Map& replayed) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : recorded) keys.push_back(k);
    for (const auto& [k, v] : replayed)
        if (!recorded.count(k)) keys.push_back(k);
    for (const std::string& k : keys) {
        auto a = recorded.find(k);
        auto b = replayed.find(k);
        const bool same = a != recorded.end() && b != replayed.end() && a->second == b->second;
        if (!same) return "\"" + k + "\" is " + describe(replayed, k) + ", recorded " + describe(recorded, k);
    }
    return "";
}

// Goes through `after` only: a new key shows as "absent -> 1000", and a key found only in `before`
// is not listed.
std::string changes(const engine::SettingsStore::Map& before, const engine::SettingsStore::Map& after) {
    std::string out;
    for (const auto& [k, v] : after) {
        auto was = before.find(k);
        if (was != before.end() && was->second == v) continue;
        if (!out.empty()) out += ", ";
        out += k + " " + describe(before, k) + " -> " + describe(v);
    }
    return out.empty() ? "no settings changed" : out;
}

}  // namespace app::recording
