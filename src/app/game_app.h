// One run of the game from the command line: data folder, settings, engine, the loop.
#pragma once

#include "app/command_line.h"

namespace app {

// Runs the game; returns the process exit code.
int runGame(const Options& options);

}  // namespace app
