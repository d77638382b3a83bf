// VehicleController: drives a rigid body as a wheeled vehicle (a raycast vehicle underneath) from
// four inputs read every physics step, with an automatic gearbox, brakes, a handbrake on the rear
// axle and steering that narrows with speed; all figures come from a VehicleDescription.
//
// Throttle -1..1 (negative drives backwards; pushing against the direction of travel brakes
// until the vehicle stands), brake 0..1 (wins over the throttle), handbrake 0..1, steering -1..1
// (+ toward +X, values beyond are clamped). Standing still with no throttle, or braked, the vehicle
// holds like a parked bus: it neither creeps nor slides down a slope.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/physics/physics_world.h"
#include "vehicle/vehicle_description.h"

namespace engine {
class RigidBody;
namespace bullet {
struct Vehicle;
}
}  // namespace engine

namespace engine::vehicle {

class VehicleController : public Component, public PhysicsStepListener {
public:
    explicit VehicleController(VehicleDescription description);
    ~VehicleController() override;

    // Gives `object` a body, its volume and this controller, as the description has them.
    static VehicleController& build(SceneObject& object, const VehicleDescription& description);

    // --- inputs, read at every physics step
    float steerInput = 0.0f;
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;
    void setInputs(float steer, float throttle, float brake, float handbrake) {
        steerInput = steer;
        throttleInput = throttle;
        brakeInput = brake;
        handbrakeInput = handbrake;
    }

    // Signed speed along the vehicle's forward axis: positive rolling forward, km/h.
    float speedKmh() const { return speedKmh_; }
    // Upright, still, where it stands (on the ground under it), in first gear.
    void resetVehicle();
    // While set the body is held still, whatever the inputs.
    bool frozen() const { return frozen_; }
    void setFrozen(bool frozen);

    // --- state, for sound, the dashboard and tests
    int gear() const { return gear_; }              // -1 reverse, 1.. forward
    float engineRpm() const { return rpm_; }
    float throttle() const { return appliedThrottle_; }
    float steerAngleDegrees() const { return steerDegrees_; }
    float maxSteerDegreesNow() const;               // the steering limit at the present speed
    float tyreSlip() const { return slip_; }        // 0 gripping .. 1 sliding, worst wheel
    int wheelsOnGround() const { return wheelsOnGround_; }
    const VehicleDescription& description() const { return d_; }
    RigidBody* body() const { return body_; }

    // PhysicsStepListener
    void beforePhysicsStep(float dt) override;
    void afterPhysicsStep(float dt) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool ensureVehicle();
    void dropVehicle();
    void updateGearbox(float forwardSpeed, float dt, bool reverse);
    void holdStill(float dt);
    void applyHold();

    VehicleDescription d_;
    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    bullet::Vehicle* vehicle_ = nullptr;
    struct WheelRef {
        size_t axle;
        bool left;
    };
    std::vector<WheelRef> wheels_;
    bool frozen_ = false;
    float speedKmh_ = 0.0f;
    int gear_ = 1;
    float shiftTimer_ = 0.0f;
    float rpm_ = 0.0f;
    float appliedThrottle_ = 0.0f;
    float steerDegrees_ = 0.0f;
    float slip_ = 0.0f;
    int wheelsOnGround_ = 0;
    bool holding_ = false;
    bool parked_ = false;   // standing still long enough to be held like a parked bus
    int stillSteps_ = 0;
};

}  // namespace engine::vehicle
