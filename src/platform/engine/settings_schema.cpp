// Checks of loaded values against the declared keys.
#include "engine/settings_schema.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/number_text.h"

namespace engine {
namespace {
// Explains why a loaded value cannot stay under its name, or returns an empty string when it can.
// The key's declared type picks the branch, and the range is compared only once the value is known
// to hold that type.
template <class T>
std::string text(T v) {
    char buf[64];
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<T>) r = floatToChars(buf, buf + sizeof buf, v);
    else r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string typeName(const SettingsStore::Value& v) { return std::holds_alternative<float>(v) ? "float" : "integer"; }
}  // namespace

std::string SettingsSchema::problemWith(std::string_view name, const SettingsStore::Value& value) const {
    // Tested before the lookup, so an undeclared key cannot keep an infinity or NaN either.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f))
        return text(*f) + " is not a finite number";
    auto it = keys_.find(name);
    if (it == keys_.end()) return {};
    return std::visit(
        [&](const auto& key) -> std::string {
            using T = typename std::decay_t<decltype(key)>::Type;
            const T* v = std::get_if<T>(&value);
            if (!v) return "is stored as " + typeName(value) + " but the key holds " + typeName(SettingsStore::Value(T{}));
            // With a range of 0 to 10, a stored 12 gives "12 is outside 0..10".
            if (!key.inRange(*v)) return text(*v) + " is outside " + text(key.min) + ".." + text(key.max);
            return {};
        },
        it->second);
}

}  // namespace engine
