// The town's colours in one place, so every builder draws from the same low-poly palette, and a
// small hash that varies looks without touching the game's random generator.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"

namespace game::content {

namespace palette {
inline constexpr glm::vec4 asphalt{0.23f, 0.24f, 0.26f, 1.0f};
inline constexpr glm::vec4 asphaltJoint{0.27f, 0.28f, 0.30f, 1.0f};
inline constexpr glm::vec4 laneWhite{0.93f, 0.93f, 0.90f, 1.0f};
inline constexpr glm::vec4 laneYellow{0.96f, 0.78f, 0.18f, 1.0f};
inline constexpr glm::vec4 sidewalk{0.72f, 0.71f, 0.68f, 1.0f};
inline constexpr glm::vec4 kerb{0.56f, 0.56f, 0.55f, 1.0f};
inline constexpr glm::vec4 grass{0.40f, 0.62f, 0.30f, 1.0f};
inline constexpr glm::vec4 glass{0.20f, 0.29f, 0.40f, 1.0f};
inline constexpr glm::vec4 glassLight{0.45f, 0.60f, 0.72f, 1.0f};
inline constexpr glm::vec4 frame{0.90f, 0.90f, 0.88f, 1.0f};
inline constexpr glm::vec4 tyre{0.09f, 0.09f, 0.10f, 1.0f};
inline constexpr glm::vec4 hub{0.70f, 0.71f, 0.74f, 1.0f};
inline constexpr glm::vec4 darkMetal{0.18f, 0.19f, 0.21f, 1.0f};
inline constexpr glm::vec4 metal{0.55f, 0.57f, 0.60f, 1.0f};
// The garage's paints, one per bus in garage order, so each bus is known by its colour everywhere.
inline constexpr glm::vec4 garagePaint[] = {
    {0.10f, 0.58f, 0.66f, 1.0f},  // city bus: teal
    {0.98f, 0.78f, 0.10f, 1.0f},  // school bus: school yellow
    {0.18f, 0.42f, 0.78f, 1.0f},  // coach: blue
    {0.82f, 0.22f, 0.20f, 1.0f},  // long bus: red
    {0.20f, 0.62f, 0.38f, 1.0f},  // fast shuttle: green
};
inline constexpr glm::vec4 white{0.95f, 0.95f, 0.93f, 1.0f};
inline constexpr glm::vec4 lampOff{0.20f, 0.18f, 0.16f, 1.0f};
inline constexpr glm::vec3 red{1.0f, 0.12f, 0.08f};
inline constexpr glm::vec3 amber{1.0f, 0.62f, 0.05f};
inline constexpr glm::vec3 green{0.15f, 1.0f, 0.35f};
inline constexpr glm::vec3 headlight{1.0f, 0.97f, 0.85f};
}  // namespace palette

// Same input, same number; good enough to pick colours and heights.
inline std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline float hash01(std::uint32_t x) { return static_cast<float>(hash(x) & 0xffffffU) / 16777215.0f; }

// A child named `name` under `parent` drawing `mesh`.
inline engine::SceneObject& addMeshChild(engine::SceneObject& parent, std::string name, engine::render::MeshPtr mesh,
                                         const engine::render::Material& material = {}) {
    engine::SceneObject& o = parent.createChild(std::move(name));
    o.addComponent<engine::render::MeshRenderer>(std::move(mesh), material);
    return o;
}

}  // namespace game::content
