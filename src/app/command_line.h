// The command line of busgame: what it accepts and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool sandbox = false;                   // the handling sandbox in place of the scene chain
    bool adsLog = false;                    // the ad service writes its diagnostic lines
    std::optional<std::int64_t> frames;     // stop after this many frames
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;  // draw offscreen, write the last frame to this PNG
    std::optional<std::string> script;      // steps to play into the game, then quit
    int width = 1280, height = 720;         // window or picture size in pixels
    std::optional<std::string> logFile;
    std::optional<std::uint64_t> seed;
    engine::PlatformKind platform = engine::PlatformKind::Desktop;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
