// The red-light watch: a timed sequence that polls the red lamp twice a second of game time.
#include "traffic/checkSignals.h"

#include "engine/scene_object.h"

namespace game {
namespace {
bool redLit(const engine::SceneObject& group) { return group.child(0).activeSelf(); }
}  // namespace

void checkSignals::CheckSig(engine::SceneObject& group) {
    if (!redLit(group)) return;
    StopAtSignal = true;
    startRoutine(watch(group));
}

engine::Routine checkSignals::watch(engine::SceneObject& group) {
    for (;;) {
        co_await engine::wait(0.5);
        if (!redLit(group)) {
            StopAtSignal = false;
            // Every watch of this car ends with the first one that sees the red go out.
            stopAllRoutines();
            co_return;
        }
    }
}

}  // namespace game
