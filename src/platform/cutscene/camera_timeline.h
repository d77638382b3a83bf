// CameraTimeline: camera placements at given times, and the smooth placement between them.
// Positions and rotations both follow a spline through the keys that comes to rest at the ends.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::cutscene {

struct CameraKey {
    float time = 0.0f;  // seconds from the start of the cutscene
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class CameraTimeline {
public:
    CameraTimeline() = default;
    // Keys in any order; they are sorted by time. Two keys at the same time make a cut.
    explicit CameraTimeline(std::vector<CameraKey> keys);

    bool empty() const { return keys_.empty(); }
    // The time of the last key: where the cutscene ends.
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    // The placement at `time`: the first key's before it starts, the last key's after it ends.
    Placement at(float time) const;

private:
    std::vector<CameraKey> keys_;
    // Rates of change at each key, per second: the position's and the rotation's (as a 4-vector).
    std::vector<glm::vec3> velocity_;
    std::vector<glm::vec4> spin_;
};

}  // namespace engine::cutscene
