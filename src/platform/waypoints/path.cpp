// Path: the spline spans of a closed loop and the table that turns a travelled distance into a
// place on them.
#include "waypoints/path.h"

#include <algorithm>
#include <cmath>

namespace engine::waypoints {
namespace {

// Three-point Gauss-Legendre over a thirty-second of a span: the speed along a cubic changes so
// little over such a piece that the length comes out exact to far below a millimetre.
float pieceLength(const auto& span, float u0, float u1) {
    constexpr float kNode = 0.7745966692f;  // sqrt(3/5)
    const float mid = 0.5f * (u0 + u1), half = 0.5f * (u1 - u0);
    const float sum = 5.0f * glm::length(span.derivative(mid - half * kNode)) +
                      8.0f * glm::length(span.derivative(mid)) +
                      5.0f * glm::length(span.derivative(mid + half * kNode));
    return half * sum / 9.0f;
}

}  // namespace

Path::Path(std::vector<glm::vec3> points) {
    for (const glm::vec3& p : points)
        if (points_.empty() || p != points_.back()) points_.push_back(p);
    while (points_.size() > 1 && points_.back() == points_.front()) points_.pop_back();

    const size_t n = points_.size();
    sampleDistance_.push_back(0.0);
    if (n < 2) return;

    // Centripetal knots: the parameter step between two points is the square root of their distance.
    auto knot = [&](size_t i, size_t j) { return std::sqrt(glm::distance(points_[i % n], points_[j % n])); };
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 &p0 = points_[(i + n - 1) % n], &p1 = points_[i], &p2 = points_[(i + 1) % n],
                        &p3 = points_[(i + 2) % n];
        const float t01 = knot(i + n - 1, i), t12 = knot(i, i + 1), t23 = knot(i + 1, i + 2);
        // Tangents of the span p1..p2 in its own 0..1 parameter.
        const glm::vec3 m1 = t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12);
        const glm::vec3 m2 = t12 * ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23);
        Span s;
        s.a = 2.0f * (p1 - p2) + m1 + m2;
        s.b = -3.0f * (p1 - p2) - 2.0f * m1 - m2;
        s.c = m1;
        s.d = p1;
        spans_.push_back(s);
    }

    double total = 0.0;
    for (const Span& s : spans_) {
        for (int k = 0; k < kSamplesPerSpan; ++k) {
            total += pieceLength(s, float(k) / kSamplesPerSpan, float(k + 1) / kSamplesPerSpan);
            sampleDistance_.push_back(total);
        }
    }
    length_ = static_cast<float>(total);
}

float Path::distanceOfPoint(size_t index) const {
    if (spans_.empty()) return 0.0f;
    return static_cast<float>(sampleDistance_[(index % spans_.size()) * kSamplesPerSpan]);
}

double Path::wrap(double distance) const {
    if (length_ <= 0.0f) return 0.0;
    const double total = sampleDistance_.back();
    double d = std::fmod(distance, total);
    if (d < 0.0) d += total;
    return d >= total ? 0.0 : d;
}

PathPose Path::at(double distance) const {
    if (spans_.empty()) return {points_.empty() ? glm::vec3(0.0f) : points_.front(), {0.0f, 0.0f, 1.0f}};
    const double d = wrap(distance);
    // The last sample at or before d; within a sample the parameter is close enough to linear in
    // length that travel speed stays even.
    const auto next = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), d);
    const size_t sample = std::min<size_t>(static_cast<size_t>(next - sampleDistance_.begin()) - 1,
                                           sampleDistance_.size() - 2);
    const double d0 = sampleDistance_[sample], d1 = sampleDistance_[sample + 1];
    const double within = d1 > d0 ? (d - d0) / (d1 - d0) : 0.0;
    const size_t spanIndex = sample / kSamplesPerSpan;
    const Span& span = spans_[spanIndex];
    const float u0 = static_cast<float>(sample % kSamplesPerSpan) / kSamplesPerSpan;
    float u = u0 + static_cast<float>(within) / kSamplesPerSpan;
    // The parameter is nearly linear in length within a sample; one Newton step on the measured
    // length removes what is left, so a mover's speed along the curve is even to a few parts in a
    // million.
    const float speedHere = glm::length(span.derivative(u));
    if (speedHere > 1e-6f) u -= (pieceLength(span, u0, u) - static_cast<float>(d - d0)) / speedHere;
    PathPose pose;
    pose.position = span.position(u);
    const glm::vec3 tangent = span.derivative(u);
    const float speed = glm::length(tangent);
    // A two-point loop stands still at its ends; face along the chord there.
    const glm::vec3 chord = points_[(spanIndex + 1) % points_.size()] - points_[spanIndex];
    pose.direction = speed > 1e-6f ? tangent / speed : glm::normalize(chord);
    return pose;
}

}  // namespace engine::waypoints
