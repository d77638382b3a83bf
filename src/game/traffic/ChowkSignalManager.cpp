// The light cycle as one timed sequence: light a phase, hold it in scaled game time (so a pause
// freezes the lights where they are), go on; the type is read again at each cycle's first phase.
#include "traffic/ChowkSignalManager.h"

#include <span>

#include "engine/scene_object.h"

namespace game {

void ChowkSignalManager::start() { startRoutine(cycle()); }

float ChowkSignalManager::cycleLength() const {
    if (signalChowkType == 3) return 2 * greenLightDelay + RedLightDelay + 3 * YellowLightDelay;
    return 2 * greenLightDelay + 2 * RedLightDelay + 4 * YellowLightDelay;
}

float ChowkSignalManager::holdTime(Hold hold) const {
    switch (hold) {
        case Hold::Green: return greenLightDelay;
        case Hold::Yellow: return YellowLightDelay;
        case Hold::Red: return RedLightDelay;
    }
    return 0.0f;
}

engine::Routine ChowkSignalManager::cycle() {
    for (;;) {
        const bool threeWay = signalChowkType == 3;
        const std::span<const Phase> phases = threeWay ? std::span<const Phase>(kThreeWay) : std::span<const Phase>(kFourWay);
        // A three-way cycle leaves a fourth group, if there is one, exactly as it is.
        const int groups = threeWay ? 3 : 4;
        for (const Phase& phase : phases) {
            apply(phase, groups);
            co_await engine::wait(holdTime(phase.hold));
        }
    }
}

void ChowkSignalManager::apply(const Phase& phase, int groupCount) {
    engine::SceneObject& self = object();
    for (int g = 0; g < groupCount; ++g) {
        engine::SceneObject& group = self.child(static_cast<size_t>(g));
        const int lit = static_cast<int>(phase.groups[g]);
        for (int lamp = 0; lamp < 3; ++lamp) group.child(static_cast<size_t>(lamp)).setActive(lamp == lit);
    }
}

}  // namespace game
