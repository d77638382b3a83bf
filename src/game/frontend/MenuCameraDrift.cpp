// The menus' camera swing. It reads the game clock since the program began rather than the time
// since its scene opened, so going from one menu to the next the picture carries on where it was.
#include "frontend/MenuCameraDrift.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/game_time.h"
#include "engine/scene_object.h"
#include "presentation/follow_view.h"

namespace game {

glm::vec3 MenuCameraDrift::positionAt(double seconds) const {
    const double phase = periodSeconds > 0.0f ? seconds / periodSeconds : 0.0;
    const float swing = swingDegrees * static_cast<float>(std::sin(glm::two_pi<double>() * phase));
    const float heading = glm::radians(headingDegrees + swing);
    return focus + glm::vec3(distance * std::sin(heading), height, distance * std::cos(heading));
}

void MenuCameraDrift::onEnable() { place(); }

void MenuCameraDrift::lateUpdate() { place(); }

void MenuCameraDrift::place() {
    const glm::vec3 at = positionAt(time().time);
    object().setPosition(at);
    object().setRotation(glm::angleAxis(glm::radians(-aimDegrees), glm::vec3(0, 1, 0)) * lookRotation(focus - at));
}

}  // namespace game
