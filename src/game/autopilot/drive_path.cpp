// Speeds from curvature, then a backward pass so that every slowing down (a turn, the stop)
// starts early enough at the planned braking.
#include "autopilot/drive_path.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace game::autopilot {
namespace {

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

// Zero points along +Z and a quarter turn (+pi/2) along +X, the same axes `lateralOffset` uses.
float headingOf(const glm::vec3& a, const glm::vec3& b) { return std::atan2(b.x - a.x, b.z - a.z); }

// A difference of headings can jump by a full turn at the ±pi seam: from 3.1 to -3.1 gives -6.2,
// which wraps to about 0.08, the real small bend.
float wrapAngle(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

}  // namespace

float SpeedLimits::steerDegreesAt(float speed) const {
    // The angle fades linearly with speed; with the defaults, 9.7 m/s is halfway and gives 23.5
    // degrees.
    const float t = std::clamp(speed / std::max(0.1f, steerFadeSpeed), 0.0f, 1.0f);
    return maxSteerDegrees + (highSpeedSteerDegrees - maxSteerDegrees) * t;
}

// Inverts `steerDegreesAt` after adding the margin. For 20 degrees with the defaults, 22 are
// wanted and 19.4 * (38 - 22) / 29 gives about 10.7 m/s. The 1e9 means the steering sets no limit,
// so the caller's other limits decide.
float SpeedLimits::speedForSteer(float degrees) const {
    const float wanted = degrees * kSteerMargin;
    if (wanted <= highSpeedSteerDegrees) return 1e9f;
    if (wanted >= maxSteerDegrees) return slowestTurn;
    return std::max(slowestTurn, steerFadeSpeed * (maxSteerDegrees - wanted) / (maxSteerDegrees - highSpeedSteerDegrees));
}

std::vector<float> curvatures(const std::vector<glm::vec3>& points, const std::vector<float>& stations, float span) {
    const std::size_t n = points.size();
    std::vector<float> k(n, 0.0f);
    if (n < 3) return k;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t a = i, b = i;
        while (a > 0 && stations[i] - stations[a] < span * 0.5f) --a;
        while (b + 1 < n && stations[b] - stations[i] < span * 0.5f) ++b;
        // Fewer than two segments in the window show no change of heading, so the curvature stays
        // 0. Near the ends of the path the window is one-sided.
        if (b - a < 2 || a + 1 >= n || b < 1) continue;
        // With points 4 m apart, a 0.4 rad change between neighbouring segments is spread over 4
        // m, giving 0.1 per metre, a 10 m radius.
        const float turn = wrapAngle(headingOf(points[b - 1], points[b]) - headingOf(points[a], points[a + 1]));
        // Between the middles of the first and the last segment, where the two headings hold.
        const float along = 0.5f * (stations[b - 1] + stations[b]) - 0.5f * (stations[a] + stations[a + 1]);
        if (along > 0.01f) k[i] = std::abs(turn) / along;
    }
    return k;
}

DrivePath::DrivePath(std::vector<glm::vec3> points, const SpeedLimits& limits, float stopAt) : points_(std::move(points)) {
    // Drop points that repeat, which would give segments without direction.
    std::vector<glm::vec3> kept;
    // Gaps are measured on the ground from the last kept point, so a run of tiny steps collapses
    // too. `directionAt` relies on this, as it normalizes a segment without its height.
    for (const glm::vec3& p : points_)
        if (kept.empty() || glm::length(flat(p - kept.back())) > 0.05f) kept.push_back(p);
    points_ = std::move(kept);
    stations_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) stations_[i] = stations_[i - 1] + glm::length(flat(points_[i] - points_[i - 1]));
    stopAt_ = stopAt < 0.0f ? -1.0f : std::min(stopAt, length());

    const std::vector<float> k = curvatures(points_, stations_);
    speeds_.assign(points_.size(), limits.cruise);
    // The tightest limit wins. With the defaults a 20 m radius allows 7.1 m/s sideways and about
    // 12.2 by steering, so 7.1 holds; at 10 m the steering drops to the 2 m/s floor.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (k[i] > 1e-4f)
            speeds_[i] = std::min({limits.cruise, std::sqrt(limits.lateral / k[i]),
                                   limits.speedForSteer(glm::degrees(std::atan(limits.wheelbase * k[i])))});
    if (stops()) {
        for (std::size_t i = 0; i < points_.size(); ++i) {
            // Under the default braking, 16 m before the stop allows 8 m/s. Creep keeps the bus
            // from stalling short of the stop, where the root tends to 0.
            const float left = stopAt_ - stations_[i];
            if (left <= 0.0f) speeds_[i] = 0.0f;
            else speeds_[i] = std::min(speeds_[i], std::max(limits.creep, std::sqrt(2.0f * limits.braking * left)));
        }
    }
    // Runs from the end so each point already carries the limits of what lies ahead. A 2 m/s bend
    // caps a point 8 m before it at sqrt(4 + 2 * 2 * 8) = 6 m/s.
    for (std::size_t i = points_.size(); i-- > 1;) {
        const float d = stations_[i] - stations_[i - 1];
        speeds_[i - 1] = std::min(speeds_[i - 1], std::sqrt(speeds_[i] * speeds_[i] + 2.0f * limits.braking * d));
    }
}

// Needs at least two points, or `size() - 2` wraps around; callers check `empty()` first. The cap
// keeps `i + 1` valid when `s` is the full length.
std::size_t DrivePath::segmentAt(float s) const {
    auto it = std::upper_bound(stations_.begin(), stations_.end(), s);
    std::size_t i = it == stations_.begin() ? 0 : static_cast<std::size_t>(it - stations_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

glm::vec3 DrivePath::pointAt(float s) const {
    if (empty()) return points_.empty() ? glm::vec3(0.0f) : points_.front();
    s = std::clamp(s, 0.0f, length());
    const std::size_t i = segmentAt(s);
    const float len = stations_[i + 1] - stations_[i];
    const float t = len > 0.0f ? (s - stations_[i]) / len : 0.0f;
    return glm::mix(points_[i], points_[i + 1], t);
}

glm::vec3 DrivePath::directionAt(float s) const {
    if (empty()) return {0, 0, 1};
    const std::size_t i = segmentAt(std::clamp(s, 0.0f, length()));
    glm::vec3 d = points_[i + 1] - points_[i];
    d.y = 0.0f;
    return glm::normalize(d);
}

float DrivePath::speedAt(float s) const {
    if (empty()) return 0.0f;
    // Tested before interpolating, since a stop between two points would otherwise get a blend
    // with the faster point before it.
    if (stops() && s >= stopAt_) return 0.0f;
    s = std::clamp(s, 0.0f, length());
    const std::size_t i = segmentAt(s);
    const float len = stations_[i + 1] - stations_[i];
    const float t = len > 0.0f ? (s - stations_[i]) / len : 0.0f;
    return glm::mix(speeds_[i], speeds_[i + 1], t);
}

float DrivePath::project(const glm::vec3& p, float from, float window) const {
    if (empty()) return 0.0f;
    const glm::vec2 q = flat(p);
    float best = from, bestDist = 1e30f;
    // Looking 5 m back lets the result correct itself when `from` was slightly too far ahead.
    const float lo = std::max(0.0f, from - 5.0f), hi = std::min(length(), from + window);
    for (std::size_t i = segmentAt(lo); i + 1 < points_.size() && stations_[i] <= hi; ++i) {
        const glm::vec2 a = flat(points_[i]), b = flat(points_[i + 1]);
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(q - (a + ab * t));
        if (d < bestDist) {
            bestDist = d;
            best = stations_[i] + t * (stations_[i + 1] - stations_[i]);
        }
    }
    return best;
}

float DrivePath::lateralOffset(const glm::vec3& p, float s) const {
    const glm::vec3 d = directionAt(s);
    const glm::vec3 right(d.z, 0.0f, -d.x);  // the driver's right, as a bus's own +X axis
    glm::vec3 off = p - pointAt(s);
    off.y = 0.0f;
    return glm::dot(off, right);
}

}  // namespace game::autopilot
