// The objective's texts come from the level being played, read when the dialog shows, so the
// dialog always names the level whose stops were opened.
#include "core/LevelObjective.h"

#include "core/LevelManager.h"
#include "core/settings_keys.h"
#include "engine/settings_store.h"
#include "engine/ui/text.h"
#include "presentation/TextTyping.h"

namespace game {

std::string LevelObjective::titleFor(int level) { return "Level " + std::to_string(level); }

std::string LevelObjective::briefFor(int stops) {
    const std::string count = stops == 1 ? "the stop" : "all " + std::to_string(stops) + " stops";
    return "Pick up the passengers waiting at " + count +
           ", then take them to the school before the clock runs out.";
}

void LevelObjective::onEnable() {
    if (typed_) return;
    typed_ = true;
    const int level = settings().get(keys::levelno);
    title->setText(titleFor(level));
    typing->StartTyping(briefFor(LevelManager::stopsOfLevel(level)));
}

}  // namespace game
