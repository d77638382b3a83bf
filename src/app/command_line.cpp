// Command-line parsing: every option is checked, and a bad one names itself.
#include "app/command_line.h"

#include <algorithm>
#include <charconv>


namespace app {
namespace {
// Succeeds only when the whole text is one number that fits T. from_chars skips no blanks and
// takes no leading plus sign, and the test of p against the end refuses trailing characters: "60x"
// stops at the x and fails. A number too large for T comes back as an error code and leaves out as
// it was, but "60x" has already written 60 by the time false is returned, so out counts only after
// true.
template <class T>
bool parseInteger(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

// The limits and defaults in this text are typed by hand and tied to nothing. A change to the
// range checks in parseCommandLine, or to the number of levels or buses, has to be repeated here.
std::string usage() {
    return "usage: busgame [options]\n"
           "  --headless            run without a window or sound\n"
           "  --sandbox             drive a bus around the town (arrows or WASD, Return resets)\n"
           "  --frames N            stop after N frames\n"
           "  --ads-log             write the ad service's diagnostic lines to the log\n"
           "  --screenshot FILE     draw offscreen (no display needed) and write the last frame\n"
           "                        (--frames, default 60) to FILE as a PNG\n"
           "  --script FILE         play the steps of FILE into the game (press, key, wait,\n"
           "                        expect, screenshot...; see the README), then quit; a failed\n"
           "                        expectation exits 1, a script that cannot be read exits 2\n"
           "  --size WxH            window or picture size in pixels (default 1280x720)\n"
           "  --fps N               frames a second a window is held to (default 60; 0: no cap)\n"
           "  --data-dir DIR        keep progress and settings in DIR\n"
           "                        (default: $XDG_DATA_HOME/busgame or ~/.local/share/busgame)\n"
           "  --log FILE            write the debug log to FILE (appended) in place of busgame.log\n"
           "                        in the data folder\n"
           "  --verbose             write the debug log to the terminal too\n"
           "  --record FILE         write the run's input, frame by frame, to FILE\n"
           "  --replay FILE         play the run recorded in FILE again (headless or in a window),\n"
           "                        and check that it ends as recorded (exit 1 when not, 2 when the\n"
           "                        file is damaged or from another version)\n"
           "  --seed N              seed the random generator (default: the clock)\n"
           "  --platform NAME       desktop, android or ios (back key and steering behave as there)\n"
           "  --mode career|free    open the play scene at once in that mode (default career)\n"
           "  --level N             play career level N (1 to 30), if it is open\n"
           "  --vehicle N           drive bus N of the garage (0 to 4), if it is owned\n"
           "  --autopilot           the bus drives itself through the level (with --headless: prints one\n"
           "                        summary line and exits 0 when the level is completed, 1 when not)\n"
           "  --version             print the version and exit\n"
           "  --help                print this text and exit\n";
}

// Walks the arguments once from left to right and returns at the first bad one with r.error set;
// r.options may then be half filled and should not be used. The program's own name must not be in
// args, since i starts at 0 and it would be refused as an unknown option. An option given twice
// keeps its last value. Seeing --help or --version does not end the walk, so a later mistake is
// still reported.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Kept for the --replay check at the end. Because values are left out, a file that happens to
    // be named like an option is not mistaken for one there.
    std::vector<std::string> given;  // the options, without their values
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        given.push_back(a);
        // Fetches the current option's value, whatever it looks like: in "--frames --headless" the
        // second word becomes the value and then fails as a number. On false the error is already
        // written, so the caller just returns r.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // Moving i here makes the loop step over the value. The reference a stays bound to the
            // option itself, so later messages can still name it.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--sandbox") {
            o.sandbox = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--ads-log") {
            o.adsLog = true;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v)) return r;
            // The type is signed, so "-5" parses and needs its own test. Zero passes here and is
            // refused only together with --screenshot, below.
            if (!parseInteger(v, n) || n < 0) {
                r.error = "--frames needs a whole number of frames, not '" + v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file";
                return r;
            }
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--script needs a file";
                return r;
            }
            o.script = v;
        } else if (a == "--size") {
            if (!value(v)) return r;
            // "1280x720" splits at index 4 into "1280" and "720"; in "1280x720x2" the second part
            // is "720x2", which does not parse. The npos test has to come first: npos + 1 wraps to
            // 0, so a plain "720" would otherwise be read as both width and height.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseInteger(v.substr(0, x), w) || !parseInteger(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 8192 || h > 8192) {
                r.error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--fps") {
            if (!value(v)) return r;
            // Parses straight into the options, so a refused 2000 stays in o.fps; the error set
            // below is what tells the caller to ignore it.
            if (!parseInteger(v, o.fps) || o.fps < 0 || o.fps > 1000) {
                r.error = "--fps needs a whole number of frames a second from 0 (no cap) to 1000, not '" + v + "'";
                return r;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = v;
        } else if (a == "--log") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--log needs a file";
                return r;
            }
            o.logFile = v;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = a + " needs a file";
                return r;
            }
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--seed") {
            // Unsigned, so from_chars itself refuses a minus sign and no range test is needed.
            std::uint64_t n = 0;
            if (!value(v)) return r;
            if (!parseInteger(v, n)) {
                r.error = "--seed needs a non-negative whole number, not '" + v + "'";
                return r;
            }
            o.seed = n;
        } else if (a == "--platform") {
            if (!value(v)) return r;
            auto kind = engine::parsePlatformKind(v);
            if (!kind) {
                r.error = "--platform must be desktop, android or ios, not '" + v + "'";
                return r;
            }
            o.platform = *kind;
        } else if (a == "--mode") {
            if (!value(v)) return r;
            if (v == "career") {
                o.mode = PlayMode::Career;
            } else if (v == "free") {
                o.mode = PlayMode::Free;
            } else {
                r.error = "--mode must be career or free, not '" + v + "'";
                return r;
            }
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return r;
            // Only the form is checked here, so 0 or -3 gets through; checkAgainstContent tests
            // the range once the number of levels is known.
            if (!parseInteger(v, n)) {
                r.error = "--level needs a level number, not '" + v + "'";
                return r;
            }
            o.level = n;
        } else if (a == "--vehicle") {
            int n = 0;
            if (!value(v)) return r;
            // As with --level, the range waits for checkAgainstContent.
            if (!parseInteger(v, n)) {
                r.error = "--vehicle needs a bus number, not '" + v + "'";
                return r;
            }
            o.vehicle = n;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Checks between options wait until the loop is over, so the order they were typed in makes no
    // difference.
    if (o.mode == PlayMode::Free && o.level) {
        r.error = "--level chooses a career level; free mode has none";
        return r;
    }
    if (o.sandbox && o.opensPlayScene()) {
        r.error = "--sandbox drives its own town; it takes no --mode, --level or --vehicle";
        return r;
    }
    if (o.autopilot && o.sandbox) {
        r.error = "--autopilot drives the play scene, not the sandbox";
        return r;
    }
    // Searches the typed names rather than the parsed values, so an option counts even when its
    // value equals the default. The error names the first match in this list's order: with --seed
    // and --script both given, it names --script.
    if (o.replay) {
        // The recording holds what shaped the run; these would make it another run.
        for (const char* shaping : {"--record", "--script", "--mode", "--level", "--vehicle", "--sandbox", "--autopilot",
                                    "--seed", "--platform", "--ads-log", "--data-dir"})
            if (std::find(given.begin(), given.end(), shaping) != given.end()) {
                r.error = std::string("--replay takes the run's choices from its recording, and runs in a folder of its "
                                      "own: leave out ") + shaping;
                return r;
            }
    }
    if (o.screenshot && o.frames == 0) r.error = "--screenshot needs at least one frame to draw, not --frames 0";
    return r;
}

// Second stage of checking, for limits that come from the loaded content. Returns an empty string
// when all is well, otherwise the first problem, level before vehicle. Levels count from 1 and
// vehicles from 0: with 30 levels and 5 vehicles, level 30 passes but vehicle 5 is refused.
// Options that were not given are skipped.
std::string checkAgainstContent(const Options& options, int levelCount, int vehicleCount) {
    if (options.level && (*options.level < 1 || *options.level > levelCount))
        return "--level needs a level from 1 to " + std::to_string(levelCount) + ", not '" + std::to_string(*options.level) + "'";
    if (options.vehicle && (*options.vehicle < 0 || *options.vehicle >= vehicleCount))
        return "--vehicle needs a bus from 0 to " + std::to_string(vehicleCount - 1) + ", not '" +
               std::to_string(*options.vehicle) + "'";
    return "";
}

}  // namespace app
