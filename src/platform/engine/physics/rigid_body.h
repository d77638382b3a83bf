// RigidBody: makes its scene object (and the colliders on it and below it) one body that physics
// moves (dynamic) or that follows its placement (kinematic).
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"

namespace engine {
namespace bullet {
struct Object;
}

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
public:
    RigidBody() = default;
    explicit RigidBody(float mass, bool kinematic = false) : mass_(mass), kinematic_(kinematic) {}

    float mass() const { return mass_; }
    void setMass(float kg);

    // Kinematic: physics no longer moves the body; it stays where its object is placed (and moves
    // when a script moves the object), pushing dynamic bodies out of its way.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    // A hold keeps the body still where it is, like kinematic, without touching the kinematic switch
    // (the vehicle's freeze switch is a hold).
    void setHeld(bool held);

    // World-space velocities; a body that is kinematic or held reads what its placement does.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // Centre of mass in the object's frame (a bus keeps it low).
    const glm::vec3& centreOfMass() const { return centreOfMass_; }
    void setCentreOfMass(const glm::vec3& local);
    void setDamping(float linear, float angular);

    // Force at the centre of mass for the next physics step; impulse at a world point, at once.
    void addForce(const glm::vec3& force);
    void addImpulse(const glm::vec3& impulse, const glm::vec3& worldPoint);

    // The strongest solid contact impulse (N s) the body took in the last physics step.
    float lastImpact() const;

    // --- for platform packages built on the world (the vehicle)
    PhysicsWorld* world() const { return world_; }
    bullet::Object* backendBody() const { return object_; }
    const std::vector<Collider*>& solidColliders() const { return solids_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    bool dynamicNow() const { return !kinematic_ && !held_; }

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool held_ = false;
    glm::vec3 centreOfMass_{0.0f};
    float linearDamping_ = 0.0f, angularDamping_ = 0.0f;
    PhysicsWorld* world_ = nullptr;
    bullet::Object* object_ = nullptr;
    std::vector<Collider*> solids_;     // box order of the backend body
    bool shapeDirty_ = true;
    bool placementWritten_ = false;     // lastPosition_/lastRotation_ hold what the world wrote
    glm::vec3 lastPosition_{0.0f};
    glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
