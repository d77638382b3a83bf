// The junction turn each real bus is planned on: the wider, brisker turn where it fits the
// junction, the walking-pace turn for a bus too long for it, and never one its wheels cannot take.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "autopilot/route_planner.h"
#include "platform/vehicle/vehicle_fixture.h"

namespace {

namespace ap = game::autopilot;

// The fastest the planned turn can be taken as far as the steering goes.
float turnSpeed(const ap::BusGeometry& bus) {
    ap::SpeedLimits limits;
    bus.applyTo(limits);
    return limits.speedForSteer(glm::degrees(std::atan(bus.wheelbase / bus.turnRadius())));
}

struct Case {
    int vehicle;
    float widestRadius;  // metres: what the junction leaves room for
    float leastSpeed;    // m/s the steering allows on it
};

TEST(JunctionTurn, EachBusTakesTheBriskestTurnItsLengthFits) {
    const Case cases[] = {
        {0, 13.2f, 5.5f},  // city bus
        {1, 13.2f, 5.5f},  // school bus
        {2, 15.0f, 2.9f},  // coach: its walking-pace turn is already wider than the brisk one
        {3, 17.5f, 2.9f},  // long bus: the same, wider still
        {4, 13.2f, 5.5f},  // shuttle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        const ap::BusGeometry bus = ap::BusGeometry::of(vehicle_test::buses().at(static_cast<size_t>(c.vehicle)));
        const float radius = bus.turnRadius();
        EXPECT_GE(radius, ap::BusGeometry::kLaneTurnRadius);
        EXPECT_LE(radius, c.widestRadius);
        EXPECT_GE(turnSpeed(bus), c.leastSpeed);
        // Whatever the radius, the wheels reach the angle it asks for at a walking pace.
        ap::SpeedLimits limits;
        bus.applyTo(limits);
        EXPECT_LE(glm::degrees(std::atan(bus.wheelbase / radius)) * ap::SpeedLimits::kSteerMargin,
                  limits.steerDegreesAt(3.0f) + 0.01f);
    }
}

}  // namespace
