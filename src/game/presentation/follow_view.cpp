// Headings and look rotations for the cameras, in the engine's frame: y up, z forward, x right.
#include "presentation/follow_view.h"

#include <cmath>

namespace game {

float headingOf(const engine::SceneObject& object) {
    const glm::vec3 f = object.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

glm::quat lookRotation(const glm::vec3& direction) {
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    const float yaw = std::atan2(direction.x, direction.z);
    const float pitch = -std::atan2(direction.y, flat);
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

CameraPlacement viewBehind(const glm::vec3& target, float headingDegrees, float distance, float height) {
    const float h = glm::radians(headingDegrees);
    CameraPlacement p;
    p.position = {target.x - distance * std::sin(h), target.y + height, target.z - distance * std::cos(h)};
    p.rotation = lookRotation(target - p.position);
    return p;
}

}  // namespace game
