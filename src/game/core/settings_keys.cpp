#include "core/settings_keys.h"

#include <cassert>
#include <deque>
#include <mutex>
#include <string>

#include "engine/settings_store.h"

namespace game::keys {
namespace {

template <class Visit>
void eachKey(Visit&& visit) {
#define BUSGAME_VISIT_KEY(name, first, lo, hi) visit(name);
    BUSGAME_SETTINGS_KEYS(BUSGAME_VISIT_KEY, BUSGAME_VISIT_KEY)
#undef BUSGAME_VISIT_KEY
}

// The store refuses names nobody declared; every key of the table is declared as the program
// starts, before anything can write.
const bool kDeclared = [] {
    eachKey([](const auto& key) { engine::SettingsStore::declareName(key.name); });
    return true;
}();

}  // namespace

const IntKey& vehicleLock(int index) {
    assert(index >= 0 && "vehicle index out of range");
    // The store keeps keys by view, so each name lives as long as the process; a deque does not
    // move what it holds as it grows.
    static std::mutex guard;
    static std::deque<std::string> names;
    static std::deque<IntKey> locks;
    const std::lock_guard lock(guard);
    while (locks.size() <= static_cast<size_t>(index)) {
        names.push_back("vehicle" + std::to_string(locks.size()) + "lock");
        locks.push_back({names.back(), kOwned});
        engine::SettingsStore::declareName(names.back());
    }
    return locks[static_cast<size_t>(index)];
}

engine::SettingsSchema declaredKeys(int levelCount, int vehicleCount) {
    (void)kDeclared;
    engine::SettingsSchema schema;
    eachKey([&schema, levelCount, vehicleCount](auto key) {
        if (key.name == levelno.name || key.name == unlocklevelno.name) key.max = levelCount;
        if (key.name == vehicle.name) key.max = vehicleCount - 1;
        schema.declare(key);
    });
    for (int i = 0; i < vehicleCount; ++i) schema.declare(vehicleLock(i));
    return schema;
}

}  // namespace game::keys
