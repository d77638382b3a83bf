// RenderSettings: the scene's sky, ambient light, fog and idle frame rate, one component per scene (the first shown
// one counts). A scene without one gets these defaults.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine::render {

struct Environment {
    glm::vec3 skyTop{0.30f, 0.52f, 0.85f};
    glm::vec3 skyHorizon{0.78f, 0.87f, 0.95f};
    glm::vec3 ambientSky{0.50f, 0.55f, 0.62f};     // light from above on surfaces facing up
    glm::vec3 ambientGround{0.32f, 0.30f, 0.28f};  // and from below
    bool fog = true;
    glm::vec3 fogColor{0.78f, 0.87f, 0.95f};
    float fogStart = 90.0f;
    float fogEnd = 320.0f;
    // A scene whose picture only drifts while the player does nothing (a menu) is drawn at this
    // rate once the input has been still a second; 0: always at the window's rate.
    float idleFrameRate = 0.0f;
};

class RenderSettings : public Component {
public:
    RenderSettings() = default;
    explicit RenderSettings(const Environment& e) : environment(e) {}
    Environment environment;
};

}  // namespace engine::render
