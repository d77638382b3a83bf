// The typewriter's sequence: wait, type one character, start over; stop once the line is done.
#include "presentation/TextTyping.h"

#include "engine/ui/font.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Encodes one character as one to four UTF-8 bytes: the lead byte holds the top bits, each later
// byte six more. U+00E9 becomes C3 A9.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

// Replaces the line but keeps count: with three characters already typed, the new line goes on
// from index 3.
void TextTyping::StartTyping(std::string_view s) {
    line = engine::ui::decodeUtf8(s);
    startRoutine(typeNext());
}

// Each run waits first, types at most one character and starts the next run, so even the first
// character comes after textSpeed seconds.
engine::Routine TextTyping::typeNext() {
    co_await engine::wait(textSpeed);
    if (count < static_cast<int>(line.size())) {
        text->append(encodeUtf8(line[static_cast<size_t>(count)]));
        ++count;
        startRoutine(typeNext());
        co_return;
    }
    // Reached one wait after the last character, or after the first wait if nothing is left to
    // type.
    stopAllRoutines();
}

}  // namespace game
