// The fixed-step moves of the figures: at most `maxStep` from `from` towards `to`, landing on
// `to` once it is that close.
#pragma once

#include <glm/glm.hpp>

namespace game {

inline glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace game
