// Where the follow camera stands for a target and how it turns to look: shared by the follow
// camera itself and by the camera moves that must hand over to it without a jump.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene_object.h"

namespace game {

// Heading about the vertical axis in degrees: 0 looks along +z, 90 along +x.
float headingOf(const engine::SceneObject& object);
// The rotation that looks along `direction` with the picture upright (no roll).
glm::quat lookRotation(const glm::vec3& direction);

struct CameraPlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
// The settled follow view: `distance` behind `target` along `headingDegrees`, `height` above it,
// looking at it.
CameraPlacement viewBehind(const glm::vec3& target, float headingDegrees, float distance, float height);

}  // namespace game
