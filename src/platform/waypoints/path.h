// Path: an authored closed loop of points, smoothed into a curve through every point and measured
// by length, so that a mover can be placed by the distance it has travelled.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine::waypoints {

// A place on a path and the direction of travel there (unit length).
struct PathPose {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Path {
public:
    // The points in travel order; the last one joins back to the first. A point that repeats its
    // neighbour (an authored closing point, a double click) is dropped. The curve is a centripetal
    // Catmull-Rom spline: it passes through every point and never loops or cusps between them.
    explicit Path(std::vector<glm::vec3> points);

    const std::vector<glm::vec3>& points() const { return points_; }
    // Length of the whole loop in world units; 0 with fewer than two points.
    float length() const { return length_; }
    // Distance along the loop from point 0 to point `index`.
    float distanceOfPoint(size_t index) const;
    // The pose `distance` units along the loop from point 0; any distance wraps around the loop.
    PathPose at(double distance) const;
    // Wraps a distance into 0..length.
    double wrap(double distance) const;

private:
    // One span between two points: p(u) = ((a u + b) u + c) u + d for u in 0..1.
    struct Span {
        glm::vec3 a, b, c, d;
        glm::vec3 position(float u) const { return ((a * u + b) * u + c) * u + d; }
        glm::vec3 derivative(float u) const { return (3.0f * a * u + 2.0f * b) * u + c; }
    };
    static constexpr int kSamplesPerSpan = 32;

    std::vector<glm::vec3> points_;
    std::vector<Span> spans_;
    std::vector<double> sampleDistance_;  // distance at each sample: spans × kSamplesPerSpan + 1 entries
    float length_ = 0.0f;
};

}  // namespace engine::waypoints
