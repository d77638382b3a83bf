// The command line of busgame: what it accepts and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace app {

enum class PlayMode { Career, Free };

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool sandbox = false;                   // the handling sandbox in place of the scene chain
    bool adsLog = false;                    // the ad service writes its diagnostic lines
    bool autopilot = false;                 // the bus drives itself (opens the play scene)
    std::optional<std::int64_t> frames;     // stop after this many frames
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;  // draw offscreen, write the last frame to this PNG
    std::optional<std::string> script;      // steps to play into the game, then quit
    int width = 1280, height = 720;         // window or picture size in pixels
    int fps = 60;                           // a window's frame cap; 0: none
    std::optional<std::string> logFile;     // in place of the data folder's busgame.log
    bool verbose = false;                   // the debug log on the terminal too
    std::optional<std::string> record;      // the run's inputs to this file
    std::optional<std::string> replay;      // the run of this recording, again
    std::optional<std::uint64_t> seed;
    engine::PlatformKind platform = engine::PlatformKind::Desktop;
    // Straight into the play scene, as if the menus had been passed with these choices; any one
    // of the three is enough. A level alone means career mode.
    std::optional<PlayMode> mode;
    std::optional<int> level;    // 1 to 30
    std::optional<int> vehicle;  // garage index, 0 to 4

    // The autopilot alone opens the play scene; with a script, the script walks there through the
    // menus and the autopilot takes the wheel once it arrives.
    bool opensPlayScene() const { return mode || level || vehicle || (autopilot && !script); }
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
// What parseCommandLine cannot know: whether --level and --vehicle name a level and a bus the
// content has. Empty when they do (or are not given), else the fault in the parser's words.
std::string checkAgainstContent(const Options& options, int levelCount, int vehicleCount);
std::string usage();

}  // namespace app
