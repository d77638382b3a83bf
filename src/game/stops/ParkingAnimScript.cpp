// Started once: hiding the marker ends the pattern for good and its pieces keep the last step.
#include "stops/ParkingAnimScript.h"

#include "engine/scene_object.h"

namespace game {

void ParkingAnimScript::start() { startRoutine(animate()); }

engine::Routine ParkingAnimScript::animate() {
    static constexpr int kGapOfStep[4] = {0, 1, 2, 1};
    for (int gap : kGapOfStep) {
        for (int piece = 0; piece < 3; ++piece) object().child(static_cast<size_t>(piece)).setActive(piece != gap);
        co_await engine::wait(kStepSeconds);
    }
    startRoutine(animate());
}

}  // namespace game
