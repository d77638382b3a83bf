// --mode, --level and --vehicle: the menus' choices made on the command line, written to the
// settings as the menus write them, so the play scene opens as if the player had come through.
#pragma once

#include <string>

#include "app/command_line.h"

namespace engine {
class SettingsStore;
}

namespace app {

// Writes the choices (mode flag, "levelno", "vehicle" and the first values the menus on the way
// give) and returns empty; or, for a level that is not open or a bus that is not owned, writes
// nothing and returns why. `garageSize` is the number of buses the content holds.
std::string choosePlayFromCommandLine(const Options& options, engine::SettingsStore& store, int garageSize);

}  // namespace app
