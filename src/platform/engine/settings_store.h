// The persistent key-value store: text keys mapped to 32-bit integers or floats.
// An absent key reads 0; keys are never deleted. Values reach disk at the end of a frame that
// changed them (see SettingsFile), so the game never asks for a save.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<std::int32_t, float>;
    using Map = std::map<std::string, Value, std::less<>>;

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

    // Persistence bookkeeping: changed since the last markSaved().
    bool dirty() const { return dirty_; }
    void markSaved() { dirty_ = false; }
    const Map& values() const { return values_; }
    void replaceAll(Map values);

private:
    void set(std::string_view key, Value v);
    Map values_;
    bool dirty_ = false;
};

}  // namespace engine
