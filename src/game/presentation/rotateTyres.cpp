// The wheel's turn about its own x axis, read from the navigation agent of the car it hangs on.
#include "presentation/rotateTyres.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene_object.h"
#include "waypoints/path_mover.h"

namespace game {

void rotateTyres::start() {
    engine::SceneObject* car = object().parent();
    mover_ = engine::Handle<engine::waypoints::PathMover>(car ? car->getComponent<engine::waypoints::PathMover>() : nullptr);
}

void rotateTyres::update() {
    const engine::waypoints::PathMover* mover = mover_.get();
    if (!mover || mover->agent().speed <= 0.0f) return;
    // Per frame, not per second: the wheel spins faster on a faster screen, as it always has.
    engine::SceneObject& wheel = object();
    wheel.setLocalRotation(wheel.localRotation() * glm::angleAxis(glm::radians(speed), glm::vec3(1, 0, 0)));
}

}  // namespace game
