// RigidBody settings reach the physics world at once when the body is in it, otherwise when it
// comes on.
#include "engine/physics/rigid_body.h"

#include "backends/bullet/bullet_world.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Keeps a body's settings and passes them to the physics world it joins on enable and leaves on
// disable. Mass and the kinematic and held switches are announced through bodyChanged, while
// damping, velocities and forces go straight to the backend object. Settings stay in fields while
// there is no world; velocities, forces and impulses are not stored, so setting them without a
// backend object has no effect.
void RigidBody::onEnable() { PhysicsWorld::of(engine()).addBody(*this); }

void RigidBody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void RigidBody::setMass(float kg) {
    // Zero, negative and NaN masses all fail the test and become 0.001.
    mass_ = kg > 0.0f ? kg : 1e-3f;
    if (world_) world_->bodyChanged(*this);
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (world_) world_->bodyChanged(*this);
}

void RigidBody::setHeld(bool held) {
    if (held_ == held) return;
    held_ = held;
    if (world_) world_->bodyChanged(*this);
}

// Only object_ is tested, so it must never be set while world_ is null.
glm::vec3 RigidBody::velocity() const { return object_ ? world_->backend().linearVelocity(object_) : glm::vec3(0.0f); }
glm::vec3 RigidBody::angularVelocity() const {
    return object_ ? world_->backend().angularVelocity(object_) : glm::vec3(0.0f);
}
void RigidBody::setVelocity(const glm::vec3& v) {
    if (object_) world_->backend().setLinearVelocity(object_, v);
}
void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (object_) world_->backend().setAngularVelocity(object_, w);
}

void RigidBody::setCentreOfMass(const glm::vec3& local) {
    if (centreOfMass_ == local) return;
    centreOfMass_ = local;
    // The volumes are placed relative to the centre of mass: put the body together again.
    if (PhysicsWorld* w = world_) {
        // Both calls use the local copy, so adding again does not depend on what removal leaves in
        // world_.
        w->removeBody(*this);
        w->addBody(*this);
    }
}

void RigidBody::setDamping(float linear, float angular) {
    linearDamping_ = linear;
    angularDamping_ = angular;
    if (object_) world_->backend().setDamping(object_, linear, angular);
}

void RigidBody::addForce(const glm::vec3& f) {
    if (object_) world_->backend().applyForce(object_, f);
}
void RigidBody::addImpulse(const glm::vec3& j, const glm::vec3& p) {
    if (object_) world_->backend().applyImpulse(object_, j, p);
}

float RigidBody::lastImpact() const { return object_ ? world_->backend().strongestImpact(object_) : 0.0f; }

}  // namespace engine
