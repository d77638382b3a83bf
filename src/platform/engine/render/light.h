// Light: the scene's main light, a sun shining along its object's forward axis. Its shadows can be
// switched off at run time (the low graphics setting does that).
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine::render {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;    // 0 no darkening, 1 black shadows
    float shadowDistance = 70.0f;   // shadows are drawn this far from the camera

    bool castsShadows() const { return shadows != LightShadows::None && shadowStrength > 0.0f; }
    glm::vec3 direction() const;    // the way the light travels, unit length
};

}  // namespace engine::render
