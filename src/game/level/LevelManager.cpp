// A level's start-up: the cash readout, the first dialog, and the level's stops drawn from the pool
// so that no zone opens twice.
#include "level/LevelManager.h"

#include <string>

#include "content/level_table.h"
#include "core/Constants.h"
#include "core/settings_keys.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"
#include "frontend/ModeSelection.h"
#include "stops/StopZone.h"

namespace game {


void LevelManager::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(objectivedialoge), BUSGAME_WIRED(controlDialoge),
                                 BUSGAME_WIRED(parkingpos), BUSGAME_WIRED(cashtext), BUSGAME_WIRED(levels)});
    cashtext->setText(std::to_string(settings().get(keys::cash)));
    if (ModeSelection::freeMode) {
        controlDialoge->setActive(true);
        return;
    }
    const int level = settings().get(keys::levelno);
    // A level outside the table (0 when no level was ever chosen) opens nothing: play never starts.
    if (const int stops = levels->stopsOf(level); stops > 0) {
        objectivedialoge->setActive(true);
        SetParking(stops);
    }
    engine::debugLog("LevelManager in passenger : " + std::to_string(Constants::passenger));
}

void LevelManager::SetParking(int num) {
    Constants::passenger = num;
    for (int i = 0; i < num; ++i) {
        // A pool smaller than the level's count is a broken scene; the builder refuses to make one,
        // so running out here means the pool was emptied behind our back.
        if (parkingpos->childCount() == 0) {
            engine::debugLog("LevelManager: the stop-zone pool ran out after " + std::to_string(i) + " zones");
            return;
        }
        rand = random().range(0, static_cast<int>(parkingpos->childCount()));
        engine::SceneObject& zone = parkingpos->child(static_cast<size_t>(rand));
        if (auto* stop = zone.getComponent<StopZone>())
            stop->open();
        else
            zone.setActive(true);  // every spawned zone has one; any other is shown all the same
        // Out of the pool, so the next draw picks among the zones still hidden.
        zone.detachToTop();
    }
}

}  // namespace game
