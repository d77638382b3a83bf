// Collider: the base of every collision volume of a scene object. A collider belongs to the nearest
// rigid body on its object or above it; one with no body is static (ground, buildings, markers).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"

namespace engine {
namespace bullet {
struct Object;
}

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    // A trigger reports contacts (enter, stay every physics step, exit) and stops nothing.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Ray casts pass through a collider that ignores them.
    bool ignoresRaycast() const { return ignoreRaycast_; }
    void setIgnoreRaycast(bool ignore) { ignoreRaycast_ = ignore; }

    // The body this collider is part of; null for a static collider.
    RigidBody* attachedRigidBody() const { return body_; }
    // The scene object of that body, or the collider's own object when it has none: contacts and
    // ray hits name this object (it carries the vehicle's tag, say, while the volume is a child).
    SceneObject& bodyObject() const;

    // A static collider is placed when it comes on; after moving one at run time, call this.
    // (Colliders of a body follow the body; only their offset within it is read here.)
    void syncPlacement();

    // The volume in world space, as the physics world places it.
    struct WorldBox {
        glm::vec3 centre{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 halfExtents{0.5f};
    };
    virtual WorldBox worldBox() const = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    bool ignoreRaycast_ = false;
    PhysicsWorld* world_ = nullptr;   // set while registered
    RigidBody* body_ = nullptr;       // resolved by the world
    bullet::Object* own_ = nullptr;   // a static body or a trigger volume of its own
    int boxIndex_ = -1;               // index among its body's solid boxes
    std::uint64_t serial_ = 0;        // orders contacts; assigned on first registration
    bool pending_ = false;            // waits for the world to place it
    glm::vec3 localCentre_{0.0f};     // centre in the body's frame (bodies' triggers)
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
