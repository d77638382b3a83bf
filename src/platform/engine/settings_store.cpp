// In-memory side of the settings store.
#include "engine/settings_store.h"

#include <string>

#include "engine/log.h"

namespace engine {

// Changes the map and raises the dirty flag only when a value is new or different, while
// replaceAll swaps in a whole map and leaves it clean.
void SettingsStore::store(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Variants of different types compare unequal, so int 1 replaces float 1.0.
        if (it->second == v) return;
        it->second = v;
    } else {
        values_.emplace(std::string(key), v);
    }
    dirty_ = true;
}

void SettingsStore::refuse(std::string_view key, const Value& v) const {
    const std::string shown = std::visit([](auto x) { return std::to_string(x); }, v);
    debugLog("settings: " + std::string(key) + " " + shown + " is outside the key's range; not stored");
}

void SettingsStore::replaceAll(Map values) {
    values_ = std::move(values);
    dirty_ = false;
}

}  // namespace engine
