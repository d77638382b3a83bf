// The Bullet backend of the physics facade and of the vehicle package: a collision world of boxes,
// trigger volumes, ray casts and raycast vehicles, behind a header that names no Bullet type.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::bullet {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One box of a body, placed in the body's frame (the frame whose origin is the centre of mass).
struct Box {
    glm::vec3 halfExtents{0.5f};
    Pose local;
};

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// An object of the world: a rigid body (static, kinematic or dynamic; a compound of boxes) or a
// trigger volume (one box that only reports overlaps). Opaque: the facade keeps the pointer.
struct Object;

struct RayHit {
    Object* object = nullptr;
    int box = 0;             // which box of a body, in the order they were given
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 0.0f;   // 0 at the origin, 1 at the end of the ray
};

struct Overlap {
    Object* object = nullptr;
    int box = 0;
};

// Wheel geometry and springs of a raycast vehicle, in the chassis frame (+Y up, +Z forward).
struct WheelSetup {
    glm::vec3 connection{0.0f};   // where the suspension is fixed, in the chassis' body frame
    float radius = 0.5f;
    float suspensionRestLength = 0.3f;
    float maxSuspensionTravel = 0.2f;   // metres
    float suspensionStiffness = 30.0f;  // per unit of chassis mass
    float dampingCompression = 4.0f;
    float dampingRelaxation = 5.0f;
    float frictionSlip = 1.5f;
    float rollInfluence = 0.1f;
    float maxSuspensionForce = 200000.0f;
    bool front = false;
};

struct WheelState {
    bool inContact = false;
    float skid = 1.0f;            // 1 rolls cleanly, toward 0 the tyre slides
    float deltaRotation = 0.0f;   // radians turned in the last step
    float suspensionLength = 0.0f;
    Pose pose;                    // the wheel's placement in the world
};

struct Vehicle;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void setGravity(const glm::vec3& g);
    glm::vec3 gravity() const;

    // --- bodies. `owner` is handed back by queries (the facade's record of the object).
    Object* addBody(Motion motion, float mass, const std::vector<Box>& boxes, const Pose& pose, void* owner);
    // Replaces the boxes (and mass) of a body; the body keeps its identity and its vehicle.
    void setBoxes(Object* body, const std::vector<Box>& boxes, float mass);
    void setMotion(Object* body, Motion motion, float mass);
    // --- trigger volumes: `follows` is the body the trigger rides on (null for a fixed one).
    Object* addTrigger(const Box& box, const Pose& pose, Object* follows, void* owner);
    void remove(Object* object);

    void* owner(const Object* object) const;
    bool isTrigger(const Object* object) const;
    Motion motion(const Object* object) const;

    // --- placement and motion
    void setPose(Object* object, const Pose& pose);  // a kinematic body moves there in the next step
    Pose pose(const Object* object) const;
    glm::vec3 linearVelocity(const Object* body) const;
    glm::vec3 angularVelocity(const Object* body) const;
    void setLinearVelocity(Object* body, const glm::vec3& v);
    void setAngularVelocity(Object* body, const glm::vec3& w);
    void applyForce(Object* body, const glm::vec3& force);   // at the centre of mass, for one step
    void applyImpulse(Object* body, const glm::vec3& impulse, const glm::vec3& worldPoint);
    void setDamping(Object* body, float linear, float angular);
    float mass(const Object* body) const;

    // --- one step of the simulation
    void step(float dt);
    // The strongest contact impulse (N s) a body took from a solid contact in the last step.
    float strongestImpact(const Object* body) const;

    // --- queries
    // Nearest hit along from -> to of a box the filter accepts (no filter: every solid box and
    // trigger).
    using RayFilter = bool (*)(const Object* object, int box, void* context);
    std::optional<RayHit> rayCast(const glm::vec3& from, const glm::vec3& to, RayFilter filter = nullptr,
                                  void* context = nullptr) const;
    // The boxes that truly overlap a trigger (exact box test after the broad phase), appended.
    void overlaps(const Object* trigger, std::vector<Overlap>& out) const;

    // --- raycast vehicles on a dynamic body
    Vehicle* addVehicle(Object* chassis, const std::vector<WheelSetup>& wheels);
    // Removing its body detaches a vehicle (it then does nothing); only this frees it.
    void removeVehicle(Vehicle* vehicle);
    bool vehicleAttached(const Vehicle* vehicle) const;
    // Per wheel, for the next step: drive force (N, + forward), brake (N of holding force), steering
    // (radians, + toward +X).
    void setWheelInput(Vehicle* vehicle, int wheel, float driveForce, float brakeForce, float steering);
    WheelState wheelState(const Vehicle* vehicle, int wheel) const;
    int wheelCount(const Vehicle* vehicle) const;
    void resetSuspension(Vehicle* vehicle);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Exact overlap of two boxes given by centre, rotation and half extents (separating axes).
bool boxesOverlap(const glm::vec3& centreA, const glm::quat& rotationA, const glm::vec3& halfA,
                  const glm::vec3& centreB, const glm::quat& rotationB, const glm::vec3& halfB);

}  // namespace engine::bullet
