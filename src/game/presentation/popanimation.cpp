// The pulse: a timed sequence that starts a fresh copy of itself after each beat.
#include "presentation/popanimation.h"

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace game {

void popanimation::onEnable() { startRoutine(pulse()); }

void popanimation::onDisable() {
    // Hiding the object stops the pulse already; switching only the component off does not.
    stopAllRoutines();
}

engine::Routine popanimation::pulse() {
    object().setLocalScale(glm::vec3(1.0f));
    co_await engine::wait(kFullFor);
    object().setLocalScale(glm::vec3(kShrunkScale));
    // Held for a beat before the next pass: set back to full size in the same frame, the smaller
    // size would never reach the screen and the widget would not pulse at all.
    co_await engine::wait(kShrunkFor);
    startRoutine(pulse());
}

}  // namespace game
