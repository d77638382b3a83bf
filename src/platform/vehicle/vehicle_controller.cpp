// The vehicle controller's physics step: inputs become drive, brake and steering per wheel of the
// raycast vehicle; the gearbox follows the wheel speed; a still vehicle is held against the slope.
#include "vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "backends/bullet/bullet_world.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"

namespace engine::vehicle {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kAirDensity = 1.2f;
// Below this speed (km/h) pushing against the direction of travel no longer brakes but drives.
constexpr float kStandingKmh = 1.5f;
// Below this speed (m/s) a braked or idle vehicle is held where it stands.
constexpr float kHoldSpeed = 0.5f;
// Physics steps of standing still before the vehicle parks.
constexpr int kStillStepsToPark = 10;

float clampf(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }
}  // namespace

VehicleController::VehicleController(VehicleDescription description) : d_(std::move(description)) {
    for (size_t a = 0; a < d_.axles.size(); ++a) {
        wheels_.push_back({a, true});
        wheels_.push_back({a, false});
    }
    rpm_ = d_.idleRpm;
}

VehicleController::~VehicleController() {
    if (world_) {
        dropVehicle();
        world_->removeListener(this);
    }
}

VehicleController& VehicleController::build(SceneObject& object, const VehicleDescription& d) {
    auto& body = object.addComponent<RigidBody>(d.mass);
    body.setCentreOfMass(d.centreOfMass);
    // A little angular damping settles the body after a kerb without dulling the steering.
    body.setDamping(0.0f, 0.1f);
    object.addComponent<BoxCollider>(d.size, glm::vec3(0.0f, d.groundClearance + d.size.y * 0.5f, 0.0f));
    return object.addComponent<VehicleController>(d);
}

void VehicleController::onEnable() {
    world_ = &PhysicsWorld::of(engine());
    world_->addListener(this);
    body_ = object().getComponent<RigidBody>();
    if (!body_) {
        debugLog("VehicleController on " + object().name() + " needs a RigidBody on the same object");
        return;
    }
    applyHold();
}

void VehicleController::onDisable() {
    if (!world_) return;
    dropVehicle();
    world_->removeListener(this);
    world_ = nullptr;
}

void VehicleController::dropVehicle() {
    if (vehicle_ && world_) world_->backend().removeVehicle(vehicle_);
    vehicle_ = nullptr;
}

bool VehicleController::ensureVehicle() {
    if (!world_ || !body_) return false;
    bullet::World& w = world_->backend();
    bullet::Object* chassis = body_->backendBody();
    if (vehicle_ && !w.vehicleAttached(vehicle_)) dropVehicle();
    if (!chassis) return false;
    if (vehicle_) return true;
    std::vector<bullet::WheelSetup> setups;
    for (const WheelRef& ref : wheels_) {
        const Axle& axle = d_.axles[ref.axle];
        bullet::WheelSetup s;
        // The raycast vehicle works in the body's frame, whose origin is the centre of mass.
        s.connection = glm::vec3(ref.left ? -d_.track * 0.5f : d_.track * 0.5f, d_.connectionHeight, axle.z) -
                       body_->centreOfMass();
        s.radius = d_.wheelRadius;
        s.suspensionRestLength = d_.suspensionRestLength;
        s.maxSuspensionTravel = d_.suspensionTravel;
        s.suspensionStiffness = d_.suspensionStiffness;
        s.dampingCompression = d_.dampingCompression;
        s.dampingRelaxation = d_.dampingRelaxation;
        s.frictionSlip = d_.frictionSlip;
        s.rollInfluence = d_.rollInfluence;
        s.maxSuspensionForce = d_.maxSuspensionForce;
        s.front = axle.steered;
        setups.push_back(s);
    }
    vehicle_ = w.addVehicle(chassis, setups);
    return true;
}

void VehicleController::setFrozen(bool frozen) {
    frozen_ = frozen;
    applyHold();
}

void VehicleController::applyHold() {
    if (body_) body_->setHeld(frozen_ || parked_);
}

float VehicleController::maxSteerDegreesNow() const {
    const float t = std::clamp(std::fabs(speedKmh_) / d_.steerFadeKmh, 0.0f, 1.0f);
    return d_.maxSteerDegrees + (d_.highSpeedSteerDegrees - d_.maxSteerDegrees) * t;
}

void VehicleController::updateGearbox(float forwardSpeed, float dt, bool reverse) {
    if (reverse != (gear_ < 0)) {
        gear_ = reverse ? -1 : 1;
        shiftTimer_ = d_.shiftTime;
        return;
    }
    shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    if (reverse || shiftTimer_ > 0.0f) return;
    const float wheelRpm = std::fabs(forwardSpeed) / d_.wheelRadius * 60.0f / (2.0f * kPi);
    const float rpm = wheelRpm * d_.gearRatios[static_cast<size_t>(gear_ - 1)] * d_.finalDrive;
    const int gears = static_cast<int>(d_.gearRatios.size());
    if (rpm > d_.upshiftRpm && gear_ < gears) {
        ++gear_;
        shiftTimer_ = d_.shiftTime;
    } else if (rpm < d_.downshiftRpm && gear_ > 1) {
        --gear_;
    }
}

void VehicleController::holdStill(float dt) {
    // Static friction of braked tyres: cancel the pull of the slope and what is left of the roll.
    // The raycast vehicle's own brake only catches up after gravity has moved the body a little in
    // each step, which shows as a slow creep downhill.
    const glm::vec3 up = object().up();
    const glm::vec3 g = world_->gravity();
    const glm::vec3 v = body_->velocity();
    const glm::vec3 slopePull = g - up * glm::dot(g, up);
    const glm::vec3 roll = v - up * glm::dot(v, up);
    body_->addForce(-body_->mass() * (slopePull + roll / dt));
    const glm::vec3 w = body_->angularVelocity();
    body_->setAngularVelocity(w - up * glm::dot(w, up));
}

void VehicleController::beforePhysicsStep(float dt) {
    if (!ensureVehicle()) return;
    bullet::World& w = world_->backend();
    const SceneObject& o = object();
    const glm::vec3 forward = o.forward();
    const glm::vec3 v = body_->velocity();
    const float vf = glm::dot(v, forward);
    speedKmh_ = vf * 3.6f;

    float steer = clampf(steerInput, -1.0f, 1.0f);
    float throttle = clampf(throttleInput, -1.0f, 1.0f);
    float brake = clampf(brakeInput, 0.0f, 1.0f);
    const float handbrake = clampf(handbrakeInput, 0.0f, 1.0f);
    if (parked_ && ((throttle != 0.0f && brake <= 0.01f) || wheelsOnGround_ < 3)) {
        parked_ = false;
        applyHold();
    }
    if (frozen_ || parked_ || body_->isKinematic()) {
        // Held: nothing turns the wheels; the engine idles.
        for (size_t i = 0; i < wheels_.size(); ++i) w.setWheelInput(vehicle_, static_cast<int>(i), 0, 0, 0);
        rpm_ = d_.idleRpm;
        appliedThrottle_ = 0.0f;
        return;
    }

    // Steering follows the input at the steering rate, within the limit for this speed.
    const float target = steer * maxSteerDegreesNow();
    const float stepDeg = d_.steerRateDegrees * dt;
    steerDegrees_ += std::clamp(target - steerDegrees_, -stepDeg, stepDeg);

    // Pushing against the direction of travel brakes first.
    bool reverse = gear_ < 0;
    if (throttle > 0.01f) {
        if (speedKmh_ < -kStandingKmh) {
            brake = std::max(brake, throttle);
            throttle = 0.0f;
        } else {
            reverse = false;
        }
    } else if (throttle < -0.01f) {
        if (speedKmh_ > kStandingKmh) {
            brake = std::max(brake, -throttle);
            throttle = 0.0f;
        } else {
            reverse = true;
        }
    } else {
        throttle = 0.0f;
    }
    if (brake > 0.01f) throttle = 0.0f;  // the brake wins over the throttle
    updateGearbox(vf, dt, reverse);

    const float ratio = gear_ < 0 ? d_.reverseRatio : d_.gearRatios[static_cast<size_t>(gear_ - 1)];
    const float wheelRpm = std::fabs(vf) / d_.wheelRadius * 60.0f / (2.0f * kPi);
    const float geared = wheelRpm * ratio * d_.finalDrive;
    // Pulling away the converter lets the engine run above the wheels' speed.
    const float launch = d_.idleRpm + std::fabs(throttle) * (d_.downshiftRpm - d_.idleRpm);
    const float rpmTarget = std::clamp(std::max(geared, launch), d_.idleRpm, d_.maxRpm);
    rpm_ += (rpmTarget - rpm_) * std::min(1.0f, dt * 10.0f);

    float driveForce = 0.0f;
    if (throttle != 0.0f && shiftTimer_ <= 0.0f && geared < d_.maxRpm) {
        driveForce = d_.torqueAt(rpm_) * std::fabs(throttle) * ratio * d_.finalDrive * d_.efficiency / d_.wheelRadius;
        const float top = gear_ < 0 ? d_.reverseTopSpeedKmh : d_.topSpeedKmh;
        driveForce *= std::clamp((top - std::fabs(speedKmh_)) / 3.0f, 0.0f, 1.0f);
        if (gear_ < 0) driveForce = -driveForce;
    }
    appliedThrottle_ = throttle;

    size_t drivenWheels = 0;
    for (const WheelRef& ref : wheels_) drivenWheels += d_.axles[ref.axle].driven;
    const float weight = d_.mass * glm::length(world_->gravity());
    const float rolling = d_.rollingResistance * weight / static_cast<float>(wheels_.size());
    const float steerRad = steerDegrees_ * kPi / 180.0f;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        const Axle& axle = d_.axles[wheels_[i].axle];
        float drive = axle.driven ? driveForce / static_cast<float>(drivenWheels) : 0.0f;
        float brakeForce = brake * d_.brakeTorque / d_.wheelRadius;
        if (axle.handbrake) brakeForce += handbrake * d_.handbrakeTorque / d_.wheelRadius;
        if (drive == 0.0f) brakeForce += rolling;
        if (brakeForce > rolling) drive = 0.0f;
        w.setWheelInput(vehicle_, static_cast<int>(i), drive, brakeForce, axle.steered ? steerRad : 0.0f);
    }

    // Air drag on the body.
    const float speed = glm::length(v);
    if (speed > 0.1f) body_->addForce(-v * (0.5f * kAirDensity * d_.dragArea * speed));

    holding_ = wheelsOnGround_ >= 3 && std::fabs(vf) < kHoldSpeed && glm::length(v) < kHoldSpeed &&
               (brake > 0.05f || handbrake > 0.05f || throttle == 0.0f);
    if (holding_) holdStill(dt);
    // Standing still for a moment, it parks: held like a braked bus on its tyres, so it neither
    // rocks on its springs nor creeps. Any throttle without brake lets go at once.
    const bool still = holding_ && std::fabs(vf) < 0.1f && glm::length(body_->angularVelocity()) < 0.05f;
    stillSteps_ = still ? stillSteps_ + 1 : 0;
    if (stillSteps_ >= kStillStepsToPark) {
        parked_ = true;
        stillSteps_ = 0;
        applyHold();
    }
}

void VehicleController::afterPhysicsStep(float) {
    if (!vehicle_ || !world_ || !body_) return;
    bullet::World& w = world_->backend();
    if (!w.vehicleAttached(vehicle_)) return;
    speedKmh_ = glm::dot(body_->velocity(), object().forward()) * 3.6f;
    wheelsOnGround_ = 0;
    float worst = 0.0f;
    for (int i = 0; i < w.wheelCount(vehicle_); ++i) {
        const bullet::WheelState s = w.wheelState(vehicle_, i);
        if (!s.inContact) continue;
        ++wheelsOnGround_;
        worst = std::max(worst, 1.0f - s.skid);
    }
    slip_ = worst;
}

void VehicleController::resetVehicle() {
    if (!body_ || !world_) return;
    SceneObject& o = object();
    const glm::vec3 pos = o.position();
    glm::vec3 heading = o.forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 0.1f) {  // nose straight up or down: the roof shows the way
        heading = o.up() * (o.forward().y > 0 ? -1.0f : 1.0f);
        heading.y = 0.0f;
    }
    const float yaw = glm::length(heading) > 1e-4f ? std::atan2(heading.x, heading.z) : 0.0f;
    float ground = pos.y;
    if (auto hit = world_->raycast(pos + glm::vec3(0, 3, 0), {0, -1, 0}, 30.0f, false, body_)) ground = hit->point.y;
    o.setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    o.setPosition({pos.x, ground + 0.1f, pos.z});
    body_->setVelocity(glm::vec3(0.0f));
    body_->setAngularVelocity(glm::vec3(0.0f));
    if (vehicle_ && world_->backend().vehicleAttached(vehicle_)) world_->backend().resetSuspension(vehicle_);
    gear_ = 1;
    shiftTimer_ = 0.0f;
    steerDegrees_ = 0.0f;
    parked_ = false;
    stillSteps_ = 0;
    applyHold();
    speedKmh_ = 0.0f;
}

}  // namespace engine::vehicle
