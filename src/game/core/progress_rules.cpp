// Progress and first-value rules of the settings store.
#include "core/progress_rules.h"

#include "core/settings_keys.h"
#include "engine/settings_store.h"

namespace game::progress {
namespace {
void intIfAbsent(engine::SettingsStore& s, const char* key, int value) {
    if (!s.hasKey(key)) s.setInt(key, value);
}
void floatIfAbsent(engine::SettingsStore& s, const char* key, float value) {
    if (!s.hasKey(key)) s.setFloat(key, value);
}
}  // namespace

void applyAdServiceFirstValues(engine::SettingsStore& s) { intIfAbsent(s, keys::GDPR, 0); }

void applyMainMenuFirstValues(engine::SettingsStore& s) {
    intIfAbsent(s, keys::traction, 1);
    floatIfAbsent(s, keys::sound, 1.0f);
    floatIfAbsent(s, keys::music, 1.0f);
    intIfAbsent(s, keys::graphics, 0);
}

void applyLevelSelectionFirstValues(engine::SettingsStore& s) { intIfAbsent(s, keys::levelno, 1); }

void applyLockDisplayFirstValues(engine::SettingsStore& s) { intIfAbsent(s, keys::unlocklevelno, 1); }

void applyVehicleSelectionStart(engine::SettingsStore& s) {
    s.setInt(keys::vehicle, 0);
    s.setInt(keys::vehicleLock(0), 1);
}

void advanceOnLevelComplete(engine::SettingsStore& s) {
    const int level = s.getInt(keys::levelno);
    if (level == keys::kLevelCount) {
        s.setInt(keys::levelno, 1);
        return;
    }
    if (s.getInt(keys::unlocklevelno) == level) s.setInt(keys::unlocklevelno, level + 1);
    s.setInt(keys::levelno, level + 1);
}

void stepBackForRestart(engine::SettingsStore& s) {
    const int level = s.getInt(keys::levelno);
    s.setInt(keys::levelno, level == 1 ? keys::kLevelCount : level - 1);
}

void countCompletedLevelForRating(engine::SettingsStore& s) {
    s.setInt(keys::rateuscount, s.hasKey(keys::rateuscount) ? s.getInt(keys::rateuscount) + 1 : 1);
}

}  // namespace game::progress
