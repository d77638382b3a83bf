// Material: how a mesh's surface looks. Lit surfaces take the main light, its shadow and the fog;
// emissive adds light of its own (lamps); unlit surfaces show their colour as it is (sky props, UI-like marks).
#pragma once

#include <glm/glm.hpp>

namespace engine::render {

struct Material {
    glm::vec4 color{1.0f};       // multiplies the vertex colours; alpha below 1 blends
    glm::vec3 emissive{0.0f};    // added after lighting, not darkened by shadow
    bool unlit = false;

    static Material lit(const glm::vec4& color = glm::vec4(1.0f)) { return Material{color, glm::vec3(0.0f), false}; }
    static Material glowing(const glm::vec3& emissive) {
        return Material{glm::vec4(1.0f), emissive, false};
    }
    bool transparent() const { return color.a < 0.999f; }
};

}  // namespace engine::render
