// Small props built onto a scene object: the arrows that float over stops, coins, and passengers
// whose arms and legs are child objects pivoting at the shoulders and hips.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene_object.h"

namespace game::content {

// An arrow pointing down at its origin, its tip `hover` metres above it (a child "Arrow").
engine::SceneObject& buildArrow(engine::SceneObject& parent, const glm::vec3& color = {0.2f, 0.9f, 0.3f},
                                float hover = 0.5f);

// A gold coin standing upright on its edge, facing z, centred 1 m above the origin (a child "Coin").
engine::SceneObject& buildCoin(engine::SceneObject& parent, float radius = 0.45f);

// A coin for a marker that spins: the returned pivot's own z axis points up, so turning the pivot
// about its z axis spins the upright coin (a child "CoinPivot" holding the coin).
engine::SceneObject& buildSpinningCoin(engine::SceneObject& parent, float radius = 0.45f);

// A waiting passenger's origin above its feet, and the height of a bus's door point: the
// passenger's boarding ray, cast from its origin, meets the side of any bus there.
inline constexpr float kPassengerRayHeight = 1.0f;

struct PassengerParts {
    engine::SceneObject* body = nullptr;   // the torso
    engine::SceneObject* head = nullptr;
    engine::SceneObject* armL = nullptr;   // pivots at the shoulders: turning about x swings them
    engine::SceneObject* armR = nullptr;
    engine::SceneObject* legL = nullptr;   // pivots at the hips
    engine::SceneObject* legR = nullptr;
};

// A person about 1.75 m tall with feet at the origin, facing +z; `seed` picks the clothes.
PassengerParts buildPassenger(engine::SceneObject& person, std::uint32_t seed);

// Poses the limbs for a point of a walk or run cycle: `phase` in radians, `swing` the largest
// angle of the legs in degrees (about 25 walking, 45 running); arms swing against the legs.
void poseStride(const PassengerParts& parts, float phase, float swing);

}  // namespace game::content
