// Numbers to text and back, the same on every platform: std::to_chars and std::from_chars where the
// standard library has them for floating point, a portable implementation where it does not (the
// web build's libc++). Stored settings and log lines must read the same on the desktop and the web.
#pragma once

#include <charconv>

namespace engine {

// Shortest text that reads back as the same value, as std::to_chars(first, last, value) writes it.
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
// std::from_chars(first, last, value) in its general format: no leading '+', no spaces, no hex.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

// The portable implementation, compiled everywhere so the desktop's tests can hold it to the
// standard library's text.
namespace portable {
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace engine
