// PhysicsWorld: the engine system that owns the physics simulation. It steps once per fixed step
// (after fixedUpdate), moves kinematic bodies to their objects and dynamic objects to their bodies,
// then reports trigger contacts; between steps it answers ray casts.
//
// Trigger contacts, per pair of touching volumes of which one is a trigger and one belongs to a
// rigid body, after every physics step: onTriggerEnter once, onTriggerStay in every step while they
// overlap (the first included), onTriggerExit once when they part. Hiding, disabling or destroying
// either volume ends the contact at once with an exit. Each side's report goes to the components
// that are on of its body's object (Collider::bodyObject), and of the trigger's own object too;
// `other` is the collider of the other side.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine_system.h"
#include "engine/handle.h"

namespace engine {
namespace bullet {
class World;
}

class Collider;
class Engine;
class RigidBody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;     // the hit collider's own object
    SceneObject* body = nullptr;       // its rigid body's object, or `object` when it has no body
    RigidBody* rigidBody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Packages that drive a body every step (the vehicle) hook in here.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    virtual void beforePhysicsStep(float /*dt*/) {}  // after the world is up to date with the scene
    virtual void afterPhysicsStep(float /*dt*/) {}   // before trigger contacts are reported
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world: the one added to it, or a new one the engine then owns.
    static PhysicsWorld& of(Engine& engine);

    Engine& engine() const { return *engine_; }
    void setGravity(const glm::vec3& g);
    glm::vec3 gravity() const;

    // Nearest collider along the ray within `reach` (direction need not be unit length). A reach
    // of 0 or a zero direction hits nothing; a ray that starts inside a volume does not hit it.
    // `ignore` skips one body's volumes (a vehicle looking for the ground under itself).
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float reach,
                                      bool hitTriggers = true, const RigidBody* ignore = nullptr);

    void addListener(PhysicsStepListener* listener);
    void removeListener(PhysicsStepListener* listener);

    // EngineSystem
    void physicsStep(float dt) override;

    // Counters for tests and benchmarks.
    size_t contactCount() const { return contacts_.size(); }

    // --- for platform packages built on the world
    bullet::World& backend() { return *backend_; }
    // Places colliders and bodies that came on since the last step (queries do this too).
    void flush();

    // --- bookkeeping called by the components
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void bodyChanged(RigidBody& b);   // mass, kinematic switch, hold, centre of mass

private:
    struct Contact {
        Handle<Collider> a, b;
    };
    using ContactKey = std::pair<std::uint64_t, std::uint64_t>;

    void attach(Collider& c);
    void detach(Collider& c);
    void rebuildBody(RigidBody& b);
    void applyBodyMode(RigidBody& b);
    void syncKinematics();
    void writeBack();
    void moveRidingTriggers();
    void collectContacts();
    void endContactsOf(Collider& c);
    void report(int kind, Collider& self, Collider& other);
    void dispatchPair(int kind, Collider& a, Collider& b);
    RigidBody* owningBody(Collider& c) const;

    Engine* engine_;
    std::unique_ptr<bullet::World> backend_;
    std::vector<Collider*> colliders_;      // registered, in the order they came on
    std::vector<Collider*> triggers_;       // placed trigger volumes
    std::vector<RigidBody*> bodies_;
    std::vector<PhysicsStepListener*> listeners_;
    std::map<ContactKey, Contact> contacts_;
    std::uint64_t nextSerial_ = 1;
    bool pending_ = false;        // something waits for flush()
    bool rehome_ = false;         // a body came or went: colliders may change owner
    // Scratch, kept to avoid allocating every step.
    std::vector<std::pair<ContactKey, Contact>> current_;
};

}  // namespace engine
