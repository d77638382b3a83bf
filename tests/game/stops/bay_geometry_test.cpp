// Where the four marker volumes stand in a bay, checked with the five buses' own boxes: standing
// straight in the bay (centred, or where the autopilot stops) covers all four, while passing in
// the lane, standing half in the lane or standing across the bay covers at most three.
#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/route_planner.h"
#include "content/street_graph.h"
#include "platform/vehicle/vehicle_fixture.h"

namespace {

namespace c = game::content;

// A box on the ground seen from above, in the bay's frame (x across towards the kerb, z along).
struct Rect {
    glm::vec2 centre;
    glm::vec2 half;    // half width (x), half length (z) in its own frame
    float angle = 0;   // radians, turning its length from z towards x
    glm::vec2 axis(int i) const {
        const float c = std::cos(angle), s = std::sin(angle);
        return i == 0 ? glm::vec2(c, -s) : glm::vec2(s, c);
    }
};

bool overlap(const Rect& a, const Rect& b) {
    for (const Rect* r : {&a, &b})
        for (int i = 0; i < 2; ++i) {
            const glm::vec2 n = r->axis(i);
            auto extent = [&](const Rect& q) {
                return q.half.x * std::abs(glm::dot(q.axis(0), n)) + q.half.y * std::abs(glm::dot(q.axis(1), n));
            };
            if (std::abs(glm::dot(b.centre - a.centre, n)) > extent(a) + extent(b)) return false;
        }
    return true;
}

int covered(const Rect& bus) {
    int n = 0;
    for (const c::BayVolume& v : c::bayMarkerVolumes())
        n += overlap(bus, {{v.centre.x, v.centre.z}, {v.size.x * 0.5f, v.size.z * 0.5f}});
    return n;
}

class BayGeometry : public ::testing::TestWithParam<size_t> {};

TEST_P(BayGeometry, StandingStraightCoversAllFour) {
    const auto& d = vehicle_test::buses().at(GetParam());
    const glm::vec2 half(d.size.x * 0.5f, d.size.z * 0.5f);
    const float stand = game::autopilot::BusGeometry::of(d).standInBay();
    for (float along : {0.0f, stand, -stand})
        for (float across : {-0.3f, 0.0f, 0.3f})
            EXPECT_EQ(covered({{across, along}, half}), 4) << d.name << " at " << across << ", " << along;
    // A little askew still counts as straight.
    EXPECT_EQ(covered({{0, 0}, half, glm::radians(3.0f)}), 4) << d.name;
}

TEST_P(BayGeometry, InTheLaneHalfInTheLaneOrAcrossTheBayCoversAtMostThree) {
    const auto& d = vehicle_test::buses().at(GetParam());
    const glm::vec2 half(d.size.x * 0.5f, d.size.z * 0.5f);
    const float lane = -(c::BayShape::width * 0.5f + c::kLaneWidth * 0.5f);
    for (float along = -20.0f; along <= 20.0f; along += 0.25f) {
        EXPECT_LE(covered({{lane, along}, half}), 3) << d.name << " passing at " << along;
        EXPECT_LE(covered({{lane * 0.5f, along}, half}), 3) << d.name << " half in the lane at " << along;
        for (float across = -3.0f; across <= 3.0f; across += 0.25f)
            EXPECT_LE(covered({{across, along}, half, glm::radians(90.0f)}), 3) << d.name << " across at " << across << ", " << along;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBus, BayGeometry, ::testing::Range<size_t>(0, 5));

}  // namespace
