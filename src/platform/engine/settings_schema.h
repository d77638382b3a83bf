// The keys a game declares, told to the settings file so that values loaded from disk are checked
// against each key's type and range. The platform knows no game key; the game hands this in.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/settings_key.h"
#include "engine/settings_store.h"

namespace engine {

class SettingsSchema {
public:
    void declare(const IntKey& key) { keys_[std::string(key.name)] = key; }
    void declare(const FloatKey& key) { keys_[std::string(key.name)] = key; }
    bool declares(std::string_view name) const { return keys_.find(name) != keys_.end(); }

    // Why `value` cannot be kept under `name` (wrong type, out of the key's range, not a finite
    // number), or an empty string when it can. Undeclared keys keep any finite value.
    std::string problemWith(std::string_view name, const SettingsStore::Value& value) const;

private:
    std::map<std::string, std::variant<IntKey, FloatKey>, std::less<>> keys_;
};

}  // namespace engine
