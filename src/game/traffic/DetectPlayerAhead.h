// A traffic car's look ahead: three rays of 10 units; when the first one that meets anything meets
// the player's vehicle, the car's path speed drops to 0 for that frame and comes back the next.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/physics/physics_world.h"

namespace engine {
class RigidBody;
namespace waypoints {
class PathMover;
}
}  // namespace engine

namespace game {

class DetectPlayerAhead : public engine::Component {
public:
    static constexpr float kReach = 10.0f;

    std::optional<engine::RaycastHit> hit;  // filled by the rays in turn
    engine::SceneObject* left = nullptr;    // ray origins, each looking along its own forward
    engine::SceneObject* right = nullptr;
    engine::SceneObject* center = nullptr;
    float prevspeed = 0.0f;                 // the car's normal path speed, read at the start
    bool playerdetected = false;            // held back for the player in the previous frame

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    bool cast(const engine::SceneObject& origin);
    engine::waypoints::PathMover* mover_ = nullptr;  // on the car's own object
    const engine::RigidBody* body_ = nullptr;        // the car's own, which its rays look past
};

}  // namespace game
