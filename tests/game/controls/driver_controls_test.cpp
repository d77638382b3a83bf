// The continuous forward-and-reverse rule: which pedal brakes and which drives, at the speed
// thresholds and with both pedals held.
#include <gtest/gtest.h>

#include "controls/DriverControls.h"

using game::DriverControls;
using game::ThrottleAndBrake;

// Runs the pedal rule through a table of pedal positions and speeds. The rule takes only the two
// inputs and the speed, so no scene or bus is needed. A result is the throttle followed by the
// brake, and a throttle of -1 drives backwards. Rows at 0.1 and 0.11 stand on either side of the
// threshold, where the same held pedal turns from driving to braking.
TEST(DriverControls, PedalsBecomeThrottleAndBrakeByTheDirectionOfTravel) {
    struct Case {
        const char* what;
        float forward, reverse, speed;
        ThrottleAndBrake out;
    };
    const Case cases[] = {
        {"standing, reverse held: backwards", 0, 1, 0.0f, {-1, 0}},
        {"rolling forward, reverse held: brakes", 0, 1, 5.0f, {0, 1}},
        {"just above 0.1 forward, reverse held: still brakes", 0, 1, 0.11f, {0, 1}},
        {"exactly 0.1 counts as standing", 0, 1, 0.1f, {-1, 0}},
        {"rolling backward, forward held: brakes", 1, 0, -3.0f, {0, 1}},
        {"exactly -0.1 counts as standing", 1, 0, -0.1f, {1, 0}},
        {"standing, forward held: drives", 1, 0, 0.0f, {1, 0}},
        {"both held rolling forward: throttle and brake at once", 1, 1, 5.0f, {1, 1}},
        {"both held standing: reverse wins", 1, 1, 0.0f, {-1, 0}},
        {"rolling backward, reverse held: keeps reversing", 0, 1, -5.0f, {-1, 0}},
        {"nothing held rolling backward: coasts", 0, 0, -5.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        // New controls for each row, so no input is left over from the row before.
        DriverControls controls;
        controls.forwardInput = c.forward;
        controls.reverseInput = c.reverse;
        EXPECT_EQ(game::continuousForwardAndReverse(controls, c.speed), c.out) << c.what;
    }
}
