// Colliders come into the engine's physics world when they come on and leave it when they go off
// (hidden, disabled, destroyed), which ends their contacts.
#include "engine/physics/collider.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"

namespace engine {

SceneObject& Collider::bodyObject() const { return body_ ? body_->object() : object(); }

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (world_) world_->colliderChanged(*this);
}

void Collider::syncPlacement() {
    if (world_) world_->colliderChanged(*this);
}

void Collider::onEnable() { PhysicsWorld::of(engine()).addCollider(*this); }

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    syncPlacement();
}

void BoxCollider::setCentre(const glm::vec3& centre) {
    centre_ = centre;
    syncPlacement();
}

Collider::WorldBox BoxCollider::worldBox() const {
    const SceneObject& o = object();
    WorldBox b;
    b.centre = o.transformPoint(centre_);
    b.rotation = o.rotation();
    b.halfExtents = glm::abs(size_ * o.lossyScale()) * 0.5f;
    return b;
}

}  // namespace engine
