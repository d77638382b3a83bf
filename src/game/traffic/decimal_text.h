// Numbers in log lines the way the game has always printed them: the shortest decimal that reads
// back as the same float ("10", "8.5", "0.1"), no trailing zeros.
#pragma once

#include <string>

#include "engine/number_text.h"

namespace game {

inline std::string decimalText(float value) {
    char buffer[32];
    const auto result = engine::floatToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace game
