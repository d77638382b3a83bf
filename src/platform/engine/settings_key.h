// A settings key as the game declares it: name, type, first value and the range a stored value
// must keep. The store's readers and writers take these, so a key is always read with its own type.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {

template <class T>
struct SettingKey {
    using Type = T;
    std::string_view name;  // must outlive every store that sees it: a literal
    // What a first write puts there, for the screens that give an absent key its first value. It
    // is not a default: an absent key reads as zero whatever this holds.
    T firstWrite{};
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();

    constexpr bool inRange(T v) const { return v >= min && v <= max; }  // false for NaN
};

using IntKey = SettingKey<std::int32_t>;
using FloatKey = SettingKey<float>;

}  // namespace engine
