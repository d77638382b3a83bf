// Path: the smoothed loop passes through its points, is measured by its true length, wraps, and
// copes with degenerate authoring.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "waypoints/path.h"

using engine::waypoints::Path;

namespace {

std::vector<glm::vec3> circle(float radius, int count) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(count);
        points.emplace_back(radius * std::cos(a), 0.0f, radius * std::sin(a));
    }
    return points;
}

// The length of the curve from point to point, summed over fine chords of the path itself.
double chordLength(const Path& path, int pieces) {
    double sum = 0.0;
    for (int i = 0; i < pieces; ++i)
        sum += glm::distance(path.at(path.length() * i / pieces).position,
                             path.at(path.length() * (i + 1) / pieces).position);
    return sum;
}

}  // namespace

TEST(Path, PassesThroughEveryPointAtItsDistance) {
    // Uneven spacing is where a uniform spline would overshoot; the centripetal one still hits each point.
    const std::vector<glm::vec3> points{{0, 0, 0}, {40, 0, 0}, {42, 0, 3}, {42, 0, 60}, {-5, 0, 55}};
    const Path path(points);
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = path.at(path.distanceOfPoint(i)).position;
        EXPECT_NEAR(glm::distance(p, points[i]), 0.0f, 1e-3f) << "point " << i;
    }
}

TEST(Path, LengthIsTheCurvesOwnLength) {
    const Path path(circle(20.0f, 12));
    // A smoothed twelve-point circle is within a fraction of a percent of the true circle.
    EXPECT_NEAR(path.length(), 2.0 * std::numbers::pi * 20.0, 0.4);
    EXPECT_NEAR(chordLength(path, 20000), path.length(), 1e-3 * path.length());
}

TEST(Path, DistancesWrapAroundTheLoop) {
    const Path path(circle(10.0f, 8));
    const float len = path.length();
    for (double d : {0.0, 3.5, 17.25}) {
        EXPECT_NEAR(glm::distance(path.at(d).position, path.at(d + len).position), 0.0f, 1e-3f) << d;
        EXPECT_NEAR(glm::distance(path.at(d).position, path.at(d - 2.0 * len).position), 0.0f, 1e-3f) << d;
    }
    EXPECT_NEAR(path.wrap(-1.0), len - 1.0, 1e-4);
}

TEST(Path, RepeatedPointsAreDropped) {
    // The authored closing point and a doubled point change nothing.
    const Path plain({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    const Path doubled({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}});
    ASSERT_EQ(doubled.points().size(), 4u);
    EXPECT_FLOAT_EQ(doubled.length(), plain.length());
}

TEST(Path, DegenerateLoopsStayUsable) {
    const Path empty({});
    EXPECT_EQ(empty.length(), 0.0f);
    EXPECT_EQ(empty.at(5.0).position, glm::vec3(0.0f));

    const Path single({{3, 0, 4}});
    EXPECT_EQ(single.at(2.0).position, glm::vec3(3, 0, 4));

    // Two points: there and back along one line, always facing a real direction.
    const Path line({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(line.length(), 20.0f, 1e-3f);
    for (double d : {0.0, 5.0, 10.0, 15.0}) {
        const auto pose = line.at(d);
        EXPECT_NEAR(glm::length(pose.direction), 1.0f, 1e-4f) << d;
        EXPECT_NEAR(pose.position.y, 0.0f, 1e-6f);
    }
}
