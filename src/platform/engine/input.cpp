// Input state bookkeeping: held keys, edges of this frame, axes and pointer events.
#include "engine/input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace engine {
namespace {
constexpr std::array<std::pair<std::string_view, Key>, 15> kNamedKeys = {{
    {"Escape", Key::Escape}, {"Return", Key::Return}, {"Space", Key::Space}, {"Tab", Key::Tab},
    {"Backspace", Key::Backspace}, {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up},
    {"Down", Key::Down}, {"LeftControl", Key::LeftControl}, {"RightControl", Key::RightControl},
    {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift}, {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
}};
// "A".."Z", "Num0".."Num9", "F1".."F12", as the keys follow each other in the enum.
constexpr std::array<std::string_view, 48> kRangeNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5",
    "Num6", "Num7", "Num8", "Num9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
static_assert(static_cast<int>(Key::F12) - static_cast<int>(Key::A) + 1 == kRangeNames.size());
}  // namespace

std::string_view keyName(Key key) {
    for (const auto& [n, k] : kNamedKeys)
        if (k == key) return n;
    const int i = static_cast<int>(key) - static_cast<int>(Key::A);
    if (i >= 0 && i < static_cast<int>(kRangeNames.size())) return kRangeNames[static_cast<size_t>(i)];
    return "Unknown";
}

Key keyNamed(std::string_view name) {
    for (const auto& [n, k] : kNamedKeys)
        if (n == name) return k;
    for (size_t i = 0; i < kRangeNames.size(); ++i)
        if (kRangeNames[i] == name) return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(i));
    return Key::Unknown;
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    pointerEvents_.clear();
}

void Input::setKey(Key key, bool held) {
    const size_t i = index(key);
    if (held && !held_[i]) down_[i] = true;
    if (!held && held_[i]) up_[i] = true;
    held_[i] = held;
    if (!held) taken_[i] = false;
}

void Input::restoreKey(Key key, bool held, bool down, bool up) {
    // Through setKey, as a device would, so that whatever follows a key's presses follows them
    // here too; then the edges exactly as the frame saw them.
    if (up) setKey(key, false);
    setKey(key, held);
    const size_t i = index(key);
    down_[i] = down;
    up_[i] = up;
}

void Input::setAxis(std::string_view name, float value) {
    axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace engine
