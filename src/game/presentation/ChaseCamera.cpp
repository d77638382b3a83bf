// The chase camera eases by the frame time, so it stands still while the game is paused.
#include "presentation/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_time.h"

namespace game {
namespace {
// Follows a target from behind with an eased heading and height. start takes both straight from
// the target, so the view opens settled; lateUpdate then closes part of the remaining gap each
// frame, and place derives position and rotation from them.
float headingOf(const engine::SceneObject& o) {
    const glm::vec3 f = o.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
}  // namespace

void ChaseCamera::start() {
    heading_ = headingOf(target_);
    y_ = target_.position().y + height_;
    place();
}

void ChaseCamera::lateUpdate() {
    const float dt = time().deltaTime;
    const float diff = std::remainder(headingOf(target_) - heading_, 360.0f);  // the short way round
    // At 1/60 s the share is 0.05, so a 20 degree gap closes by 1. The clamp stops frames longer
    // than a third of a second from overshooting.
    heading_ += diff * std::clamp(3.0f * dt, 0.0f, 1.0f);
    y_ += (target_.position().y + height_ - y_) * std::clamp(3.0f * dt, 0.0f, 1.0f);
    place();
}

void ChaseCamera::place() {
    const glm::vec3 t = target_.position();
    const float h = glm::radians(heading_);
    engine::SceneObject& cam = object();
    cam.setPosition({t.x - distance_ * std::sin(h), y_, t.z - distance_ * std::cos(h)});
    const glm::vec3 look = t - cam.position();
    const float yaw = std::atan2(look.x, look.z);
    const float pitch = -std::atan2(look.y, std::sqrt(look.x * look.x + look.z * look.z));
    cam.setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
}

}  // namespace game
