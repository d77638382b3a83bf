// The settings file's text form: a header, one value a line, an end line that counts them.
// Reading tells a damaged file (nothing in it can be trusted) from one with lines that cannot be read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/settings_store.h"
#include "engine/text_excerpt.h"

namespace engine {

struct ParsedSettings {
    SettingsStore::Map values;              // every line that could be read
    std::string damage;                     // set when the file as a whole cannot be trusted
    std::vector<std::string> droppedLines;  // "line 3 (why)", one for each line left out
};

std::string formatSettings(const SettingsStore::Map& values);
ParsedSettings parseSettings(std::string_view text);

}  // namespace engine
