// The sun's direction from its object's placement.
#include "engine/render/light.h"

#include "engine/scene_object.h"

namespace engine::render {

glm::vec3 Light::direction() const { return glm::normalize(object().forward()); }

}  // namespace engine::render
