// In-memory side of the settings store.
#include "engine/settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {
// Keeps the values in memory and notes when they differ from what was last saved or loaded. The
// declared names are shared by all stores of the process and have their own mutex, while values_
// and dirty_ belong to one store and take no lock. The header's set checks range and name before
// it calls store.
struct DeclaredNames {
    std::mutex guard;
    std::set<std::string, std::less<>> names;
};
DeclaredNames& declaredNames() {
    static DeclaredNames d;
    return d;
}
}  // namespace

void SettingsStore::declareName(std::string_view name) {
    DeclaredNames& d = declaredNames();
    const std::lock_guard lock(d.guard);
    d.names.emplace(name);
}

bool SettingsStore::declared(std::string_view name) {
    DeclaredNames& d = declaredNames();
    const std::lock_guard lock(d.guard);
    return d.names.empty() || d.names.find(name) != d.names.end();
}

void SettingsStore::refuseUndeclared(std::string_view key) {
    const std::string line = "settings: " + std::string(key) + " is not a declared key; not stored";
    debugLog(line);
#ifdef BUSGAME_STRICT_SETTINGS
    std::fprintf(stderr, "%s (declare it with the game's keys)\n", line.c_str());
    std::abort();
#endif
}

void SettingsStore::store(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // An equal write leaves dirty_ alone, so it causes no save. The variant compares type as
        // well: integer 1 replaced by float 1.0 counts as a change.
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
