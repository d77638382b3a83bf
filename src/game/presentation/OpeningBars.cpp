// Follows the flight frame by frame rather than its start and end calls, so a skip, a natural end
// and a pause all leave the bars right.
#include "presentation/OpeningBars.h"

#include "cutscene/cutscene.h"
#include "engine/scene_object.h"

namespace game {

void OpeningBars::update() {
    const bool flying = cutscene->isPlaying();
    if (bars->activeSelf() != flying) bars->setActive(flying);
}

}  // namespace game
