// PathMover: advances along the path by speed × scaled frame time and turns the object to face
// the direction of travel, upright to the world.
#include "waypoints/path_mover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/game_time.h"
#include "engine/scene_object.h"

namespace engine::waypoints {
namespace {

// The rotation that turns the object's forward axis (+Z) onto `direction`, keeping its up axis
// as close to the world's as the direction allows; none straight up or down.
std::optional<glm::quat> facing(const glm::vec3& direction) {
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    const glm::vec3 side = glm::cross(worldUp, direction);
    const float sideLength = glm::length(side);
    if (sideLength < 1e-5f) return std::nullopt;
    const glm::vec3 right = side / sideLength;
    const glm::vec3 up = glm::cross(direction, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, direction)));
}

}  // namespace

void PathMover::setPath(std::shared_ptr<const Path> path, float startDistance) {
    path_ = std::move(path);
    setDistance(startDistance);
}

void PathMover::setDistance(double distance) {
    if (!path_) return;
    distance_ = path_->wrap(distance);
    place();
}

void PathMover::setHold(float factor) { hold_ = std::clamp(factor, 0.0f, 1.0f); }

void PathMover::lateUpdate() {
    if (!path_) return;
    const double step = static_cast<double>(travelSpeed()) * static_cast<double>(time().deltaTime);
    if (step == 0.0) return;  // standing: leave the object exactly where it is
    distance_ = path_->wrap(distance_ + step);
    place();
}

void PathMover::place() {
    const PathPose pose = path_->at(distance_);
    SceneObject& self = object();
    self.setPosition(pose.position);
    // Straight up or down keeps the last heading. The rotation it has is never read back: reading
    // it right after the move would work the object's placement out once more for nothing.
    if (const std::optional<glm::quat> turn = facing(pose.direction)) self.setRotation(*turn);
}

}  // namespace engine::waypoints
