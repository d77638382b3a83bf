// A path for the autopilot to drive: points on the ground with the distance along them and the
// fastest speed each allows (turns slow it, the end of a path that stops brings it to 0).
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace game::autopilot {

struct SpeedLimits {
    float cruise = 15.0f;        // m/s on a straight street (54 km/h)
    float lateral = 2.5f;        // m/s^2 of sideways acceleration allowed in a turn
    float braking = 2.0f;        // m/s^2 the plan slows down with
    float creep = 0.8f;          // m/s for the last half metre to a stop
    float slowestTurn = 2.0f;    // m/s: no bend of a drive is taken slower
    // The bus's steering, which narrows with speed: a turn must be slow enough for the wheels to
    // reach the angle it needs (the rear axle follows the path, the steered one is `wheelbase` ahead).
    float wheelbase = 6.5f;
    float maxSteerDegrees = 38.0f;
    float highSpeedSteerDegrees = 9.0f;
    float steerFadeSpeed = 19.4f;  // m/s from which the narrowest angle holds
    // The fastest speed at which the wheels can turn `degrees` (with a margin); 0 if they cannot.
    static constexpr float kSteerMargin = 1.1f;  // the wheels are asked for at most 1/1.1 of what they reach
    float speedForSteer(float degrees) const;
    float steerDegreesAt(float speed) const;
};

class DrivePath {
public:
    DrivePath() = default;
    // `stopAt`: distance along the path where the bus must stand (none: it drives to the end at
    // the speed the end allows, then the path is done).
    DrivePath(std::vector<glm::vec3> points, const SpeedLimits& limits, float stopAt = -1.0f);

    bool empty() const { return points_.size() < 2; }
    float length() const { return stations_.empty() ? 0.0f : stations_.back(); }
    float stopAt() const { return stopAt_; }
    bool stops() const { return stopAt_ >= 0.0f; }
    const std::vector<glm::vec3>& points() const { return points_; }

    // The point `s` along (clamped to the path).
    glm::vec3 pointAt(float s) const;
    glm::vec3 directionAt(float s) const;
    // The speed the plan allows at `s` (m/s).
    float speedAt(float s) const;
    // Distance along of the path point nearest to `p`, searched forward from `from` within
    // `window` metres so that a path crossing itself is not taken at the wrong pass.
    float project(const glm::vec3& p, float from, float window = 30.0f) const;
    // Signed distance of `p` from the path at `s`: positive to the right of the way it runs.
    float lateralOffset(const glm::vec3& p, float s) const;

private:
    std::size_t segmentAt(float s) const;
    std::vector<glm::vec3> points_;
    std::vector<float> stations_;
    std::vector<float> speeds_;
    float stopAt_ = -1.0f;
};

// Curvature (1/m) of the path around each point, from the heading change over about `span` metres.
std::vector<float> curvatures(const std::vector<glm::vec3>& points, const std::vector<float>& stations, float span = 8.0f);

}  // namespace game::autopilot
