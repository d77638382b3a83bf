// In-memory side of the settings store. A key keeps the type it was written with; reading it as
// the other type gives the fallback, as an absent key would.
#include "engine/settings_store.h"

namespace engine {

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }

void SettingsStore::set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == v) return;
        it->second = v;
    } else {
        values_.emplace(std::string(key), v);
    }
    dirty_ = true;
}

void SettingsStore::replaceAll(Map values) {
    values_ = std::move(values);
    dirty_ = false;
}

}  // namespace engine
