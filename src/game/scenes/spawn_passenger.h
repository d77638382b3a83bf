// spawnPassenger: one passenger figure with its animator, the same for the stop zones' waiting
// passengers and the riders in a bus; the caller adds the walker that moves it.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "content/prop_meshes.h"
#include "engine/scene_object.h"

namespace engine::animation {
class Animator;
}

namespace game {

struct PassengerSpec {
    std::string name;
    glm::vec3 position{0.0f};     // the object's place under its parent
    float headingDegrees = 0.0f;  // about y: 0 faces +Z
    std::uint32_t seed = 0;       // the clothes
    // How far above the figure's feet its origin stands: a waiting passenger's origin is at the
    // height of its boarding ray, which meets a bus's side.
    float originHeight = 0.0f;
};

struct PassengerSpawn {
    engine::SceneObject* root = nullptr;
    content::PassengerParts figure;
    engine::animation::Animator* animator = nullptr;  // "iswalk", "isrun", "isidle"
};

PassengerSpawn spawnPassenger(engine::SceneObject& parent, const PassengerSpec& spec);

}  // namespace game
