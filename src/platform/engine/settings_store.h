// The persistent key-value store: text keys mapped to 32-bit integers or floats.
// An absent key reads 0; keys are never deleted. Values reach disk after a frame that changed them
// (see SettingsFile), so the game never asks for a save.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/settings_key.h"

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<std::int32_t, float>;
    using Map = std::map<std::string, Value, std::less<>>;

    // Reads with the key's own type; an absent key reads zero.
    template <class T>
    T get(const SettingKey<T>& key) const {
        auto it = values_.find(key.name);
        if (it == values_.end()) return T{};
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : T{};
    }
    template <class T>
    bool has(const SettingKey<T>& key) const {
        return values_.find(key.name) != values_.end();
    }
    // Writes exactly the key's type (no silent int/float conversion). A value outside the key's
    // range is a fault of the caller: it is reported and not stored, so the file always loads.
    // A write under a name the game never declared (see declareName) is refused the same way, and
    // in a checking build (any but Release) it stops the program: a misspelt key would otherwise
    // be saved where nothing reads it and skip the checks on load.
    template <class T, class V>
        requires std::same_as<V, T>
    void set(const SettingKey<T>& key, V value) {
        if (!key.inRange(value)) return refuse(key.name, Value(value));
        if (!declared(key.name)) return refuseUndeclared(key.name);
        store(key.name, value);
    }

    // The names a game writes, declared once for the process. Until the first is declared every
    // name may be written (the platform's own tests, a program with no game).
    static void declareName(std::string_view name);
    static bool declared(std::string_view name);

    // Persistence bookkeeping: changed since the last markSaved().
    bool dirty() const { return dirty_; }
    void markSaved() { dirty_ = false; }
    const Map& values() const { return values_; }
    void replaceAll(Map values);

private:
    void store(std::string_view key, Value v);
    void refuse(std::string_view key, const Value& v) const;
    static void refuseUndeclared(std::string_view key);
    Map values_;
    bool dirty_ = false;
};

}  // namespace engine
