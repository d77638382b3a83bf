// Low-poly vehicles built onto a scene object: the bus (body, windows, doors, steerable turning
// wheels, brake lights "backlights" and indicator lamps "carsignals") and the traffic cars.
// The vehicle's origin is on the ground under its centre, +Z its front.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game::content {

struct BusLook {
    glm::vec4 body{0.96f, 0.66f, 0.12f, 1.0f};
    glm::vec4 stripe{0.85f, 0.22f, 0.16f, 1.0f};
    float length = 11.0f;
    float width = 2.5f;
    float height = 3.1f;      // road to roof
    float floor = 0.38f;      // road to the underside of the body
    float wheelRadius = 0.52f;
    float halfTrack = 0.95f;  // centre line to the middle of a wheel
    float frontAxle = 3.15f;  // along the bus from its origin
    float rearAxle = -2.9f;
};

struct WheelSet {
    // Front left, front right, rear left, rear right. A wheel's pivot turns to steer (about y);
    // its child "tyre" spins about x.
    std::array<engine::SceneObject*, 4> pivots{};
    std::array<engine::SceneObject*, 4> tyres{};
    float radius = 0.5f;
};

struct BusParts {
    engine::SceneObject* body = nullptr;
    engine::SceneObject* backlights = nullptr;  // hidden until the brake is held
    engine::SceneObject* carsignals = nullptr;  // child 0 the right-hand lamps, child 1 the left-hand ones
    engine::SceneObject* door = nullptr;        // a marker at the front door, on the right-hand side
    WheelSet wheels;
};

// Builds the bus's visual children onto `vehicle`.
BusParts buildBus(engine::SceneObject& vehicle, const BusLook& look = {});

struct CarParts {
    engine::SceneObject* body = nullptr;
    WheelSet wheels;  // the pivots are direct children of the car, named "wheel"
};

// A small car about 4.2 m long in `color` (paint), `seed` picks the shape (hatchback or saloon).
CarParts buildCar(engine::SceneObject& car, const glm::vec4& color, std::uint32_t seed = 0);

// Turns a vehicle's wheels as its object moves: they roll by the distance travelled along the
// vehicle's forward axis and the front pair turns by `steerAngle`. It reads only the placement,
// so it works on whatever moves the vehicle (physics, a path, a cutscene).
class WheelAnimator : public engine::Component {
public:
    WheelAnimator() = default;
    explicit WheelAnimator(const WheelSet& set) : wheels(set) {}

    WheelSet wheels;
    float steerAngle = 0.0f;  // degrees, + to the right

protected:
    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 last_{0.0f};
    float spin_ = 0.0f;  // degrees
};

}  // namespace game::content
