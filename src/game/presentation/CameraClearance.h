// Keeps the bus in view: when something solid stands between the follow camera's target and the
// place the camera wants, the camera comes in in front of it at once, and goes back out gently
// once the way is clear. Solid means a static collider of the town (houses, walls, the school)
// or one of the posts the scene lists (trees), which have no collider of their own.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace game {

class CameraClearance : public engine::Component {
public:
    // How far in front of a blocker the camera stands, and the nearest it comes to its target.
    static constexpr float kMargin = 0.5f;
    static constexpr float kNearest = 1.5f;
    // Metres per second the camera goes back out once the way is clear.
    static constexpr float kEaseOut = 6.0f;

    // A standing thing without a collider: a vertical cylinder on the ground.
    struct Post {
        glm::vec2 at{0.0f};  // x, z
        float radius = 0.5f;
        float top = 6.0f;
    };
    std::vector<Post> posts;

    // Distance from `from` along the unit `dir` to the post's surface, or `reach` if the segment
    // misses it. A segment starting inside the post is blocked at once (0).
    static float postHit(const Post& post, const glm::vec3& from, const glm::vec3& dir, float reach);
    // The camera's distance from its target this frame: at once in to `clear`, out towards it at
    // kEaseOut, never nearer than kNearest (unless the whole way is shorter).
    static float pulledIn(float clear, float current, float wanted, float dt);

    // How far the way from `from` along `dir` is clear, up to `reach`; `ignore` is the bus.
    float clearReach(const glm::vec3& from, const glm::vec3& dir, float reach, const engine::SceneObject* ignore) const;
    // Where the camera stands, looking at `target` from `wanted`, with this frame's pull-in.
    glm::vec3 keepInView(const engine::SceneObject& target, const glm::vec3& wanted, float dt);

private:
    float current_ = -1.0f;  // the distance kept last frame; below 0 before the first
};

}  // namespace game
