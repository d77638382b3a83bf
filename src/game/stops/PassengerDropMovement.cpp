// Turns about the vertical only, so a rider walking to a point on the ground stays upright.
#include "stops/PassengerDropMovement.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "stops/StopZone.h"
#include "stops/move_towards.h"
#include "engine/wiring.h"

namespace game {

void PassengerDropMovement::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(lastparking)});
}

void PassengerDropMovement::update() {
    engine::SceneObject& self = object();
    const glm::vec3 target = stopZoneOf(lastparking)->drop->position();
    const glm::vec3 to = target - self.position();
    if (to.x != 0.0f || to.z != 0.0f)
        self.setRotation(glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0)));
    self.setPosition(moveTowards(self.position(), target, kStepPerFrame));
}

}  // namespace game
