// Where the game's content files (data/*.json) are: beside an installed program, or in the source
// tree the program was built from.
#pragma once

#include <filesystem>

namespace engine::content {

// BUSGAME_CONTENT_DIR in the environment when it is set; else `<program folder>/../share/busgame/data`
// when that folder exists (an installed game); else the source tree's data folder, fixed at build
// time (a game run from its build folder). The folder is not checked further: a file missing from
// it is reported by whoever reads the file.
std::filesystem::path contentFolder();

// The same lookup with its inputs given, for tests: `overrideDir` as the environment's value (empty
// for none), `program` as the running executable's path.
std::filesystem::path contentFolder(const char* overrideDir, const std::filesystem::path& program,
                                    const std::filesystem::path& builtIn);

}  // namespace engine::content
