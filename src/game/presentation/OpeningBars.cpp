// Follows the flight frame by frame rather than its start and end calls, so a skip, a natural end
// and a pause all leave the bars right.
#include "presentation/OpeningBars.h"

#include "cutscene/cutscene.h"
#include "engine/scene_object.h"
#include "engine/wiring.h"

namespace game {

void OpeningBars::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(cutscene), BUSGAME_WIRED(bars)});
}

void OpeningBars::update() {
    const bool flying = cutscene->isPlaying();
    if (bars->activeSelf() != flying) bars->setActive(flying);
}

}  // namespace game
