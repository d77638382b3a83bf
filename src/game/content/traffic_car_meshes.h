// The traffic cars' looks: a few body shapes in the town's paints, each with four wheels as
// direct children of the car (named "wheel", turning about their own x axis).
// The car's origin is on the ground under its centre, +Z its front.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace game::content {

enum class CarShape : std::uint8_t { Hatchback, Saloon, Estate, Van, Pickup, Taxi, Count };

struct CarSize {
    float length = 4.2f;
    float width = 1.8f;
    float height = 1.45f;
    float wheelRadius = 0.33f;
};
CarSize carSize(CarShape shape);

// The paints traffic cars come in; a taxi is always yellow with a roof sign.
inline constexpr std::array<glm::vec4, 8> kCarPaints = {{
    {0.78f, 0.10f, 0.10f, 1.0f}, {0.12f, 0.30f, 0.70f, 1.0f}, {0.92f, 0.92f, 0.90f, 1.0f}, {0.15f, 0.15f, 0.17f, 1.0f},
    {0.55f, 0.57f, 0.60f, 1.0f}, {0.16f, 0.48f, 0.26f, 1.0f}, {0.90f, 0.48f, 0.10f, 1.0f}, {0.45f, 0.20f, 0.50f, 1.0f},
}};

struct TrafficCarLook {
    engine::SceneObject* body = nullptr;
    std::array<engine::SceneObject*, 4> wheels{};  // front left, front right, rear left, rear right
};

TrafficCarLook buildTrafficCar(engine::SceneObject& car, CarShape shape, const glm::vec4& paint);

}  // namespace game::content
