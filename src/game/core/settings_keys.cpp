#include "core/settings_keys.h"

#include <cassert>
#include <deque>
#include <mutex>
#include <string>

namespace game::keys {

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
    }
    return locks[static_cast<size_t>(index)];
}

engine::SettingsSchema declaredKeys(int levelCount, int vehicleCount) {
    engine::SettingsSchema schema;
    for (IntKey k : {levelno, unlocklevelno}) {
        k.max = levelCount;
        schema.declare(k);
    }
    IntKey chosen = vehicle;
    chosen.max = vehicleCount - 1;
    schema.declare(chosen);
    for (const IntKey& k : {cash, traction, graphics, rateuscount, GDPR}) schema.declare(k);
    for (const FloatKey& k : {sound, music}) schema.declare(k);
    for (int i = 0; i < vehicleCount; ++i) schema.declare(vehicleLock(i));
    return schema;
}

}  // namespace game::keys
