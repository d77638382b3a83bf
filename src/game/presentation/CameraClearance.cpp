// The ray goes from the target out to the camera: a wall behind the camera does not count, only
// what stands between. Moving bodies (traffic cars, the bus) are looked through.
#include "presentation/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"

namespace game {

float CameraClearance::postHit(const Post& post, const glm::vec3& from, const glm::vec3& dir, float reach) {
    const glm::vec2 o(from.x - post.at.x, from.z - post.at.y), d(dir.x, dir.z);
    const float a = glm::dot(d, d), b = glm::dot(o, d), c = glm::dot(o, o) - post.radius * post.radius;
    float t;
    if (c <= 0.0f) {
        t = 0.0f;  // starts inside the post's circle
    } else {
        if (a < 1e-9f || b >= 0.0f) return reach;  // going straight up, or away from it
        const float disc = b * b - a * c;
        if (disc < 0.0f) return reach;
        t = (-b - std::sqrt(disc)) / a;
    }
    if (t > reach) return reach;
    // Over the top of the post the way is clear.
    const float y = from.y + dir.y * t;
    if (y > post.top || y < 0.0f) return reach;
    return t;
}

float CameraClearance::pulledIn(float clear, float current, float wanted, float dt) {
    const float limit = std::max(std::min(kNearest, wanted), std::min(clear, wanted));
    if (current < 0.0f || current > limit) return limit;
    return std::min(limit, current + kEaseOut * dt);
}

float CameraClearance::clearReach(const glm::vec3& from, const glm::vec3& dir, float reach,
                                  const engine::SceneObject* ignore) const {
    float best = reach;
    for (const Post& p : posts) best = std::min(best, postHit(p, from, dir, best));
    auto& world = engine::PhysicsWorld::of(engine());
    const engine::RigidBody* bus = ignore ? ignore->getComponentInParent<engine::RigidBody>() : nullptr;
    glm::vec3 origin = from;
    float travelled = 0.0f;
    // A few steps past the things that move, to the first that stands.
    for (int i = 0; i < 4 && travelled < best; ++i) {
        const auto hit = world.raycast(origin, dir, best - travelled, false, bus);
        if (!hit) break;
        if (!hit->rigidBody) return std::min(best, travelled + hit->distance);
        travelled += hit->distance + 0.05f;
        origin = from + dir * travelled;
    }
    return best;
}

glm::vec3 CameraClearance::keepInView(const engine::SceneObject& target, const glm::vec3& wanted, float dt) {
    const glm::vec3 from = target.position();
    const glm::vec3 out = wanted - from;
    const float length = glm::length(out);
    if (length < 1e-4f) return wanted;
    const glm::vec3 dir = out / length;
    const float clear = clearReach(from, dir, length, &target);
    const float blockedAt = clear < length ? std::max(0.0f, clear - kMargin) : length;
    current_ = pulledIn(blockedAt, current_, length, dt);
    return from + dir * current_;
}

}  // namespace game
