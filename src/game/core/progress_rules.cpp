// Progress and first-value rules of the settings store.
#include "core/progress_rules.h"

#include "core/settings_keys.h"
#include "engine/log.h"
#include "engine/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game::progress {
namespace {
template <class T>
void firstIfAbsent(engine::SettingsStore& s, const engine::SettingKey<T>& key) {
    // Asks whether the key exists instead of looking at its value, because an absent key reads as
    // zero and zero can be a real choice: a player who turned the sound down to 0 keeps it.
    if (!s.has(key)) s.set(key, key.firstWrite);
}
}  // namespace

void applyAdServiceFirstValues(engine::SettingsStore& s) { firstIfAbsent(s, keys::GDPR); }

void applyMainMenuFirstValues(engine::SettingsStore& s, int graphicsFirst) {
    firstIfAbsent(s, keys::traction);
    firstIfAbsent(s, keys::sound);
    firstIfAbsent(s, keys::music);
    // Written out because the first value comes from the caller here, not from the key's
    // firstWrite.
    if (!s.has(keys::graphics)) s.set(keys::graphics, graphicsFirst);
}

void applyLevelSelectionFirstValues(engine::SettingsStore& s) { firstIfAbsent(s, keys::levelno); }

void applyLockDisplayFirstValues(engine::SettingsStore& s) { firstIfAbsent(s, keys::unlocklevelno); }

void applyVehicleSelectionStart(engine::SettingsStore& s) {
    // No check for an existing value: each start of the screen puts the choice back to the first
    // vehicle.
    s.set(keys::vehicle, keys::vehicle.firstWrite);
    s.set(keys::vehicleLock(0), keys::kOwned);
}

void advanceOnLevelComplete(engine::SettingsStore& s, int levelCount) {
    const int level = s.get(keys::levelno);
    // Wrapping leaves unlocklevelno alone, so it never goes past the last level.
    if (level == levelCount) {
        s.set(keys::levelno, 1);
        return;
    }
    // Replaying an older level opens nothing: with level 7 the highest open, completing 3 moves
    // levelno to 4 and leaves 7.
    if (s.get(keys::unlocklevelno) == level) s.set(keys::unlocklevelno, level + 1);
    s.set(keys::levelno, level + 1);
}

void stepBackForRestart(engine::SettingsStore& s, int levelCount) {
    const int level = s.get(keys::levelno);
    // With 10 levels, 4 goes back to 3 and a wrapped 1 goes back to 10. Only levelno is undone; a
    // newly opened level stays open.
    s.set(keys::levelno, level == 1 ? levelCount : level - 1);
}

int earnCash(engine::SettingsStore& s, int amount) {
    // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483647 plus 100
    // is held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(s.get(keys::cash)) + amount;
    const std::int64_t held = std::clamp<std::int64_t>(sum, keys::cash.min, keys::cash.max);
    if (held != sum)
        engine::debugLog("cash: " + std::to_string(sum) + " is more than cash can hold; kept at " +
                         std::to_string(held));
    s.set(keys::cash, static_cast<std::int32_t>(held));
    return static_cast<int>(held);
}

void countCompletedLevelForRating(engine::SettingsStore& s) {
    s.set(keys::rateuscount, s.has(keys::rateuscount) ? s.get(keys::rateuscount) + 1 : keys::rateuscount.firstWrite);
}

}  // namespace game::progress
