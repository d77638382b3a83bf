// The vehicle controller on a real Bullet world: pedals and their signs, the holds, reset, the
// braking distance, a still bus that stays still, turns that do not tip, and reproducible runs.
#include <cmath>

#include "vehicle_fixture.h"

using vehicle_test::buses;
using vehicle_test::Drive;

namespace {

// Drives buses from the shipped vehicle file and checks their speed, gear and pose after known
// pedals. Each test builds its own Drive, so no physics state passes from one to another. A step
// is 0.02 s, so 50 steps make a second. The bus starts slightly above the ground and facing +Z, so
// it needs time to settle, and forward travel shows as growing z.
TEST(VehicleController, ThrottleBrakeAndReverseGiveTheSignedSpeedTheRightSignThroughout) {
    Drive d;
    d.settle();
    EXPECT_NEAR(d.car->speedKmh(), 0.0f, 0.1f);
    float last = 0.0f;
    for (int s = 0; s < 6; ++s) {  // throttle: faster every second, forward
        d.steps(50, 0, 1);
        EXPECT_GT(d.car->speedKmh(), last + 1.0f) << "second " << s;
        last = d.car->speedKmh();
    }
    EXPECT_GT(d.car->gear(), 1);
    EXPECT_GT(d.bus->position().z, 10.0f);
    // Gives up after 200 rounds of 5 steps, 20 s, so a bus that never stops cannot hang the test.
    for (int s = 0; s < 200 && d.car->speedKmh() > 0.2f; ++s) {  // the brake: slower, never backwards
        d.steps(5, 0, 0, 1);
        EXPECT_GE(d.car->speedKmh(), -0.2f);
        EXPECT_LT(d.car->speedKmh(), last + 0.01f);
        last = d.car->speedKmh();
    }
    // Holding the brake for another second at a standstill must not start reverse, as negative
    // throttle does.
    d.steps(50, 0, 0, 1);
    EXPECT_NEAR(d.car->speedKmh(), 0.0f, 0.2f);
    const float stoppedAt = d.bus->position().z;
    for (int s = 0; s < 200; ++s) {  // negative throttle backs up, never forward
        d.steps(1, 0, -1);
        EXPECT_LE(d.car->speedKmh(), 0.05f) << "step " << s;
    }
    last = d.car->speedKmh();
    EXPECT_LT(last, -5.0f);
    EXPECT_EQ(d.car->gear(), -1);
    EXPECT_LT(d.bus->position().z, stoppedAt - 2.0f);
    // reverseTopSpeedKmh is a positive size, so it is negated to compare with the signed speed.
    EXPECT_GT(d.car->speedKmh(), -d.car->description().reverseTopSpeedKmh - 1.0f);
    // Forward throttle while rolling backwards brakes first.
    d.steps(25, 0, 1);
    // Both speeds are negative, so greater means rolling back more slowly; the gear stays in
    // reverse until that roll is over.
    EXPECT_GT(d.car->speedKmh(), last);
    EXPECT_EQ(d.car->gear(), -1);
}

TEST(VehicleController, EveryBusStopsFrom50KmhWithinABusBrakingDistance) {
    for (size_t i = 0; i < buses().size(); ++i) {
        Drive d(i);
        d.settle();
        while (d.car->speedKmh() < 50.0f && d.engine.time().fixedStepCount < 3000) d.steps(1, 0, 1);
        const float from = d.bus->position().z;
        // The approach is capped at 3000 steps, a minute, so a bus too weak to reach 50 km/h fails
        // the check on v0 instead of looping for ever.
        const float v0 = d.car->speedKmh();
        int stepsTaken = 0;
        while (d.car->speedKmh() > 0.1f && stepsTaken < 1000) {
            d.steps(1, 0, 0, 1);
            ++stepsTaken;
        }
        const float distance = d.bus->position().z - from;
        // 50 km/h within 25 m (about 4 m/s^2 or better), yet not a wall: the tyres must grip.
        EXPECT_GE(v0, 50.0f) << buses()[i].id;
        EXPECT_LT(distance, 25.0f) << buses()[i].id;
        // 50 km/h is about 13.9 m/s, so by v^2 / 2d a stop in 12 m would take about 8 m/s^2.
        EXPECT_GT(distance, 12.0f) << buses()[i].id;
        EXPECT_LT(std::fabs(d.bus->position().x), 0.2f) << buses()[i].id << " pulls to one side";
    }
}

TEST(VehicleController, TheFreezeSwitchAndTheKinematicSwitchHoldTheBusStillUnderThrottle) {
    for (const char* hold : {"freeze", "kinematic"}) {
        Drive d;
        d.settle();
        // Half steer as well as throttle, so the bus is both moving and turning when the hold
        // begins.
        d.steps(100, 0.5f, 1);
        ASSERT_GT(d.car->speedKmh(), 5.0f);
        const bool freeze = std::string(hold) == "freeze";
        if (freeze) d.car->setFrozen(true);
        else d.body().setKinematic(true);
        // Taken before any held step and compared exactly, so the bus may not coast even for one
        // step.
        const glm::vec3 at = d.bus->position();
        const glm::quat facing = d.bus->rotation();
        d.steps(150, 1, 1);
        EXPECT_EQ(d.bus->position(), at) << hold;
        EXPECT_EQ(d.bus->rotation(), facing) << hold;
        EXPECT_NEAR(d.car->speedKmh(), 0.0f, 1e-3f) << hold;
        // Let go: it drives again from a standstill, without a jump.
        if (freeze) d.car->setFrozen(false);
        else d.body().setKinematic(false);
        // 0.05 m in one 0.02 s step is 2.5 m/s, so a push stored up during the hold would show
        // here.
        d.steps(1, 0, 0);
        EXPECT_LT(glm::length(d.bus->position() - at), 0.05f) << hold;
        d.steps(100, 0, 1);
        EXPECT_GT(d.car->speedKmh(), 5.0f) << hold;
    }
}

TEST(VehicleController, ResetRightsATippedBusWhereItLies) {
    Drive d;
    d.settle();
    d.steps(100, 0, 1);
    // On its side, nose turned 30 degrees.
    d.bus->setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    d.steps(100, 0, 0);
    const glm::vec3 lying = d.bus->position();
    // An up.y below 0.5 means a tilt of more than 60 degrees, so the bus has not righted itself
    // before the reset.
    ASSERT_LT(d.bus->up().y, 0.5f);
    d.car->resetVehicle();
    d.steps(100, 0, 0);
    EXPECT_GT(d.bus->up().y, 0.999f);
    // Turning +Z by 30 degrees about Y gives a forward x of 0.5, so the reset removes the tilt but
    // keeps the heading.
    EXPECT_NEAR(d.bus->forward().x, std::sin(glm::radians(30.0f)), 0.02f);
    // Height is left out because it changes as the bus is set upright.
    EXPECT_LT(glm::length(glm::vec2(d.bus->position().x - lying.x, d.bus->position().z - lying.z)), 0.1f);
    EXPECT_NEAR(d.bus->position().y, 0.0f, 0.1f);
    EXPECT_NEAR(d.car->speedKmh(), 0.0f, 0.05f);
    EXPECT_EQ(d.car->gear(), 1);
}

TEST(VehicleController, AtRestItNeitherDriftsNorJittersAndBrakedItHoldsOnASlope) {
    struct Case {
        const char* what;
        float slope, brake, handbrake;
    };
    // atan(0.1) turns a 10% grade into about 0.1 radians, or 5.7 degrees.
    for (Case c : {Case{"flat, no pedal", 0.0f, 0, 0}, Case{"10% uphill, brake", std::atan(0.1f), 1, 0},
                   Case{"10% downhill, handbrake", -std::atan(0.1f), 0, 1}}) {
        Drive d(0, c.slope);
        // The pedals are down from the first step, otherwise the bus would roll off before the
        // start position is read.
        d.steps(150, 0, 0, c.brake, c.handbrake);
        const glm::vec3 start = d.bus->position();
        float lowY = start.y, highY = start.y;
        // The height range is tracked at every step, since a bus that bounces and returns would
        // pass a comparison of the two ends alone.
        for (int i = 0; i < 500; ++i) {
            d.steps(1, 0, 0, c.brake, c.handbrake);
            lowY = std::min(lowY, d.bus->position().y);
            highY = std::max(highY, d.bus->position().y);
        }
        EXPECT_LT(glm::length(d.bus->position() - start), 0.01f) << c.what;
        EXPECT_LT(highY - lowY, 0.002f) << c.what;
        EXPECT_LT(std::fabs(d.car->speedKmh()), 0.05f) << c.what;
    }
}

TEST(VehicleController, FullLockAt40KmhTurnsWithoutTippingAndTheLockNarrowsWithSpeed) {
    for (size_t i = 0; i < buses().size(); ++i) {
        Drive d(i);
        d.settle();
        const float lockStanding = d.car->maxSteerDegreesNow();
        while (d.car->speedKmh() < 40.0f && d.engine.time().fixedStepCount < 3000) d.steps(1, 0, 1);
        EXPECT_LT(d.car->maxSteerDegreesNow(), lockStanding) << buses()[i].id;
        float lowestUp = 1.0f;
        for (int s = 0; s < 300; ++s) {
            d.steps(1, 1, 0.4f);
            // up.y is the cosine of the tilt, so the smallest value is the worst lean; 8 degrees
            // gives about 0.990.
            lowestUp = std::min(lowestUp, d.bus->up().y);
            // Checked about a second into the turn, because later the bus may have come far enough
            // round for forward x to change sign.
            if (s == 50) {
                EXPECT_GT(d.bus->forward().x, 0.05f) << buses()[i].id << " turns toward +X";
            }
        }
        EXPECT_GT(lowestUp, std::cos(glm::radians(8.0f))) << buses()[i].id << " rolls too far";
        EXPECT_GE(d.car->wheelsOnGround(), static_cast<int>(buses()[i].axles.size() * 2)) << buses()[i].id;
    }
}

TEST(VehicleController, TwoRunsOfTheSameInputsEndAtTheSamePlace) {
    auto run = [] {
        Drive d(4);
        for (int i = 0; i < 1500; ++i) {
            const float t = static_cast<float>(i) * 0.02f;
            // Steer swings slowly within 0.3 either way, the throttle is forward for 300 of every
            // 400 steps and then reverse, and the brake is full for steps 651 to 699 of every 700.
            // The periods differ, so the pedals overlap in changing ways.
            d.steps(1, 0.3f * std::sin(0.3f * t), i % 400 < 300 ? 0.6f : -0.3f, i % 700 > 650 ? 1.0f : 0.0f);
        }
        return std::make_pair(d.bus->position(), d.bus->rotation());
    };
    const auto a = run();
    const auto b = run();
    // Compared without tolerance: each run has its own engine, and the smallest difference would
    // grow over 1500 steps.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

}  // namespace
