// Per frame, not per second: the spin's speed follows the frame rate, as the markers always did.
#include "stops/RotateCoin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/game_time.h"
#include "engine/scene_object.h"

namespace game {

void RotateCoin::update() {
    const float degrees = rotationvalue * time().timeScale;
    engine::SceneObject& self = object();
    self.setLocalRotation(self.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

}  // namespace game
