// CameraTimeline: through every key at its time, without kinks or stops between, resting at the
// ends, turning the short way and cutting where two keys share a time.
#include <gtest/gtest.h>

#include "cutscene/camera_timeline.h"

using engine::cutscene::CameraKey;
using engine::cutscene::CameraTimeline;

namespace {

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Keys handed over out of order, unevenly spaced in time.
const std::vector<CameraKey> kKeys{
    {2.0f, {10, 5, 0}, yaw(90)},
    {0.0f, {0, 10, -20}, yaw(0)},
    {0.5f, {4, 8, -10}, yaw(30)},
    {3.5f, {10, 3, 12}, yaw(170)},
};

}  // namespace

TEST(CameraTimeline, PassesEveryKeyAtItsTimeAndHoldsTheEndsOutside) {
    const CameraTimeline line(kKeys);
    EXPECT_FLOAT_EQ(line.duration(), 3.5f);
    for (const CameraKey& k : kKeys) {
        const auto p = line.at(k.time);
        EXPECT_NEAR(glm::distance(p.position, k.position), 0.0f, 1e-4f) << k.time;
        EXPECT_NEAR(angleBetween(p.rotation, k.rotation), 0.0f, 0.05f) << k.time;
    }
    EXPECT_EQ(line.at(-1.0f).position, glm::vec3(0, 10, -20));
    EXPECT_EQ(line.at(9.0f).position, glm::vec3(10, 3, 12));
}

TEST(CameraTimeline, FlowsThroughInnerKeysAndRestsAtTheEnds) {
    const CameraTimeline line(kKeys);
    const float h = 1e-3f;
    auto velocity = [&](float t0, float t1) { return (line.at(t1).position - line.at(t0).position) / (t1 - t0); };
    for (float t : {0.5f, 2.0f}) {
        const glm::vec3 before = velocity(t - h, t), after = velocity(t, t + h);
        EXPECT_LT(glm::distance(before, after), 0.05f * glm::length(after)) << "at key " << t;
        EXPECT_GT(glm::length(after), 1.0f) << "the camera does not stop at key " << t;
    }
    // At the ends the speed falls to a hundredth of the segment's mean speed within a millisecond.
    EXPECT_LT(glm::length(velocity(0.0f, h)), 0.01f * glm::length(velocity(0.0f, 0.5f)));
    EXPECT_LT(glm::length(velocity(3.5f - h, 3.5f)), 0.01f * glm::length(velocity(2.0f, 3.5f)));
}

TEST(CameraTimeline, TurnsTheShortWayRound) {
    // 350 degrees to 10: a 20-degree turn, not 340; the sign of the stored quaternion must not matter.
    const CameraTimeline line({{0.0f, {}, yaw(350)}, {1.0f, {}, -yaw(10)}});
    EXPECT_NEAR(angleBetween(line.at(0.5f).rotation, yaw(0)), 0.0f, 0.05f);
}

TEST(CameraTimeline, TwoKeysAtOneTimeCutFromTheFirstToTheSecond) {
    const CameraTimeline line({{0.0f, {0, 0, 0}, yaw(0)}, {1.0f, {5, 0, 0}, yaw(0)},
                               {1.0f, {100, 0, 0}, yaw(90)}, {2.0f, {110, 0, 0}, yaw(90)}});
    EXPECT_LT(line.at(0.999f).position.x, 5.01f);
    EXPECT_EQ(line.at(1.0f).position, glm::vec3(100, 0, 0));
    EXPECT_GT(line.at(1.001f).position.x, 100.0f);
}

TEST(CameraTimeline, EmptyAndSingleKeyTimelines) {
    EXPECT_EQ(CameraTimeline().duration(), 0.0f);
    const CameraTimeline one({{0.0f, {1, 2, 3}, yaw(45)}});
    EXPECT_EQ(one.at(0.7f).position, glm::vec3(1, 2, 3));
}
