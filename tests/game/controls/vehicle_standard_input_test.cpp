// The input adapter: where steering comes from on a phone and on a desktop, and what reaches a
// real vehicle controller at each physics step.
#include <gtest/gtest.h>

#include "controls/SteeringWheel.h"
#include "controls/VehicleStandardInput.h"
#include "game/controls/held_keys.h"
#include "core/Constants.h"
#include "engine/log.h"
#include "platform/vehicle/vehicle_fixture.h"
#include "support/frames.h"

namespace {

using game::Constants;

// A bus of data/vehicles.json with its input adapter, and a steering wheel that never runs (its
// angle is set by hand).
struct Adapter : ::testing::Test {
    // Owns the engine, the bus object and the controller `car` that the tests read their results
    // from.
    vehicle_test::Drive drive;
    game::VehicleStandardInput* adapter = nullptr;
    game::SteeringWheel* wheel = nullptr;

    // Clears the static control flags first, so nothing set by an earlier test leaks in. The
    // wheel's object is switched off before the component is added, which keeps the wheel from
    // starting or springing back, so `wheelAngle` stays where a test puts it.
    void SetUp() override {
        Constants::reset();
        adapter = &drive.bus->addComponent<game::VehicleStandardInput>();
        auto& wheelObject = drive.engine.createObject("Wheel");
        wheelObject.setActive(false);
        wheel = &wheelObject.addComponent<game::SteeringWheel>();
        adapter->steer = wheel;
    }
    void TearDown() override { Constants::reset(); }
    // A frame is exactly one fixed step long, so n frames give n physics steps and the counts in
    // these tests are exact.
    void frames(int n) { testsupport::runFrames(drive.engine, n, engine::GameTime::kFixedStep); }
};

// One row of the steering table: the platform and mode flags, a value for each possible source,
// and the one that should win.
struct SteeringCase {
    const char* what;
    engine::PlatformKind platform;
    bool tilt, wheel;
    float onScreen;   // what the steering buttons left in steerInput
    float tiltX;      // the device's sideways acceleration
    float axis;       // the desktop's steering axis (keys or stick)
    float expected;   // steering the controller receives
};

TEST_F(Adapter, SteeringComesFromTheChosenModeAndADeflectedDesktopAxis) {
    using P = engine::PlatformKind;
    const SteeringCase cases[] = {
        {"phone tilt: the device, unclamped", P::Android, true, false, 0, 1.7f, 0, 1.7f},
        {"phone wheel: the wheel's value", P::Android, false, true, 0, 0, 0, 0.5f},
        {"phone buttons: the buttons' value", P::Android, false, false, -1, 0, 0, -1.0f},
        {"phone: the axis is never read", P::Android, false, false, -1, 0, 0.8f, -1.0f},
        {"iOS: the axis is never read", P::IOS, false, true, 0, 0, -1.0f, 0.5f},
        {"desktop wheel, axis centred: the wheel stands", P::Desktop, false, true, 0, 0, 0, 0.5f},
        {"desktop wheel, key held: the axis", P::Desktop, false, true, 0, 0, -1.0f, -1.0f},
        {"desktop buttons, axis centred: the buttons stand", P::Desktop, false, false, 1, 0, 0, 1.0f},
        {"desktop buttons, stick part way: the stick", P::Desktop, false, false, 1, 0, 0.3f, 0.3f},
        {"desktop tilt: the device, the axis ignored", P::Desktop, true, false, 0, 0.4f, 1.0f, 0.4f},
    };
    // The same adapter serves all the rows, so each pass rewrites every source and both flags; a
    // value left from the row before could otherwise pass for the right answer.
    for (const auto& c : cases) {
        drive.engine.platform().kind = c.platform;
        Constants::tiltcontrol = c.tilt;
        Constants::steerwheelcontrol = c.wheel;
        // The wheel's value is its angle over its limit: 25 / 50 = 0.5, the figure the wheel rows
        // expect.
        wheel->wheelAngle = 25.0f;  // half of the default 50
        adapter->steerInput = c.onScreen;
        drive.engine.input().acceleration.x = c.tiltX;
        drive.engine.input().setAxis(engine::axes::horizontal, c.axis);
        frames(2);  // a frame writes steering from its source, the next frame's step hands it on
        EXPECT_FLOAT_EQ(drive.car->steerInput, c.expected) << c.what;
    }
}

// Both mode flags are false after the reset, which selects button mode. There the stick and the
// buttons share `steerInput`, so a centred stick has to clear what it wrote itself without wiping
// a button's value.
TEST_F(Adapter, AStickLetGoInButtonModeLeavesTheWheelsStraight) {
    drive.engine.platform().kind = engine::PlatformKind::Desktop;
    struct Step {
        const char* what;
        float axis, expected;
    };
    // The rows run in order on one adapter: 0.7 must first be written for the return to 0 to have
    // something to clear. The last row expects exactly 0, not 0.005.
    const Step steps[] = {
        {"stick right", 0.7f, 0.7f},
        {"back to centre: straight", 0.0f, 0.0f},
        {"stays straight", 0.0f, 0.0f},
        {"stick left", -0.4f, -0.4f},
        {"inside the dead zone counts as centre", 0.005f, 0.0f},
    };
    for (const Step& s : steps) {
        drive.engine.input().setAxis(engine::axes::horizontal, s.axis);
        frames(2);
        EXPECT_FLOAT_EQ(drive.car->steerInput, s.expected) << s.what;
    }
    // A button pressed after the stick was let go keeps its value.
    adapter->steerInput = 1.0f;
    // The axis still reads 0.005 here, so the clearing must happen once on the return to centre;
    // repeated every frame, it would turn this 1 back into 0.
    frames(2);
    EXPECT_FLOAT_EQ(drive.car->steerInput, 1.0f);
}

TEST_F(Adapter, DesktopTiltSaysSoAtEveryStep) {
    Constants::tiltcontrol = true;
    engine::LogCapture log;
    frames(3);
    // Three frames are three steps, hence three lines: the message is repeated, not logged once.
    EXPECT_EQ(log.count("tilt controls"), 3u);
}

// Reverse alone arrives as negative throttle, with the brake left at 0.
TEST_F(Adapter, PedalsReachTheControllerByTheRule) {
    adapter->reverseInput = 1.0f;
    frames(1);
    EXPECT_FLOAT_EQ(drive.car->throttleInput, -1.0f);
    EXPECT_FLOAT_EQ(drive.car->brakeInput, 0.0f);
    adapter->handbrakeInput = 1.0f;
    frames(1);
    EXPECT_FLOAT_EQ(drive.car->handbrakeInput, 1.0f);
}

TEST_F(Adapter, WithoutContinuousReverseAControlKeyReverses) {
    controlstest::HeldKeys keys(drive.engine);
    // With this off the two pedals stay separate: forward 1 becomes throttle 1 and reverse 1
    // becomes brake 1. Holding Control turns the same inputs into throttle -1 and brake 0, so the
    // forward pedal no longer counts.
    adapter->continuousForwardAndReverse = false;
    adapter->forwardInput = 1.0f;
    adapter->reverseInput = 1.0f;
    frames(1);
    EXPECT_FLOAT_EQ(drive.car->throttleInput, 1.0f);
    EXPECT_FLOAT_EQ(drive.car->brakeInput, 1.0f);
    keys.hold(engine::Key::RightControl);
    frames(1);
    EXPECT_FLOAT_EQ(drive.car->throttleInput, -1.0f);
    EXPECT_FLOAT_EQ(drive.car->brakeInput, 0.0f);
}

// The step runs before the update within a frame. The first frame's update sees the key and raises
// the flag; the second frame's step uses it up, and the key still being down does not raise it
// again.
TEST_F(Adapter, ReturnAsksForOneResetAtTheNextStep) {
    controlstest::HeldKeys keys(drive.engine);
    keys.hold(engine::Key::Return);
    frames(1);
    EXPECT_TRUE(adapter->m_doReset);
    frames(1);
    EXPECT_FALSE(adapter->m_doReset);
}

// Tilt is on and the device reads 0.9, so a working adapter would overwrite `steerInput`. The
// untouched 0.25 and the empty log show that neither the update nor the step does its work without
// a controller.
TEST(AdapterWithoutController, DoesNothing) {
    engine::Engine engine;
    Constants::reset();
    Constants::tiltcontrol = true;
    auto& object = engine.createObject("Not a bus");
    auto& adapter = object.addComponent<game::VehicleStandardInput>();
    adapter.steerInput = 0.25f;
    engine.input().acceleration.x = 0.9f;
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) engine.runFrame(engine::GameTime::kFixedStep);
    EXPECT_FLOAT_EQ(adapter.steerInput, 0.25f);
    EXPECT_EQ(log.count("tilt controls"), 0u);
    // No fixture tears this test down, so it clears the static flags itself; tilt would otherwise
    // stay on for later tests.
    Constants::reset();
}

}  // namespace
