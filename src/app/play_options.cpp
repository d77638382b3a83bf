// The menus' writes, in the order a player passing through them makes them: main menu, mode
// selection, level selection (career only), vehicle selection.
#include "app/play_options.h"

#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/settings_store.h"
#include "frontend/ModeSelection.h"

namespace app {

namespace keys = game::keys;

std::string choosePlayFromCommandLine(const Options& options, engine::SettingsStore& store, int garageSize) {
    const bool free = options.mode == PlayMode::Free;
    // Checked against what the menus would find, before anything is written.
    if (!free && options.level) {
        const int open = store.has(keys::unlocklevelno) ? store.get(keys::unlocklevelno) : keys::unlocklevelno.firstWrite;
        if (*options.level > open) {
            const std::string opened = open == 1 ? "only level 1 is" : "levels 1 to " + std::to_string(open) + " are";
            return "level " + std::to_string(*options.level) + " is not open yet: " + opened + "; complete level " +
                   std::to_string(open) + " to open the next";
        }
    }
    if (options.vehicle) {
        const int v = *options.vehicle;
        if (v >= garageSize)
            return "there is no bus " + std::to_string(v) + ": the garage holds buses 0 to " + std::to_string(garageSize - 1);
        // The first bus is always owned: the vehicle selection makes it so every time it starts.
        if (v != 0 && store.get(keys::vehicleLock(v)) != keys::kOwned)
            return "bus " + std::to_string(v) + " is not owned yet; buy it in the vehicle selection first";
    }

    game::progress::applyMainMenuFirstValues(store);
    game::ModeSelection::freeMode = free;
    if (!free) {
        game::progress::applyLevelSelectionFirstValues(store);
        game::progress::applyLockDisplayFirstValues(store);
        if (options.level) store.set(keys::levelno, *options.level);
    }
    game::progress::applyVehicleSelectionStart(store);
    if (options.vehicle) store.set(keys::vehicle, *options.vehicle);
    return "";
}

}  // namespace app
