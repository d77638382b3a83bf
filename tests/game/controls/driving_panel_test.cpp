// The driving panel through its handlers and the controls the builder binds to them: the
// transmission's pedal rules, the pedals' animation, gears, indicators and the sun's shadows.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/pause.h"
#include "engine/log.h"
#include "game/controls/panel_fixture.h"

namespace {

namespace keys = game::keys;

struct Driving : controlstest::PanelScene {};

// --- transmission

enum class Gear { Drive, Reverse, Neither };

// One row gives the panel's set-up first, then what the adapter's inputs and the brake lights must
// read while each pedal is down.
struct TractionCase {
    const char* what;
    int traction;  // 0: absent
    Gear gear;
    float forwardOnGas, reverseOnGas;
    float reverseOnBrake, handbrakeOnBrake;
    bool lightsOnBrake;
};

TEST_F(Driving, TractionDecidesTheControlsAndWhatThePedalsDo) {
    const TractionCase cases[] = {
        {"automatic", 1, Gear::Drive, 1, 0, 1, 0, false},
        {"manual in drive", 2, Gear::Drive, 1, 0, 0, 1, true},
        {"manual in reverse", 2, Gear::Reverse, 0, 1, 0, 1, true},
        {"manual with neither indicator: the pedal only moves", 2, Gear::Neither, 0, 0, 0, 1, true},
        {"absent: the accelerator drives whatever the gear", 0, Gear::Reverse, 1, 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For 0 nothing is written, so the panel finds no such setting at all; the last row
        // expects this to differ from both 1 and 2.
        if (c.traction) engine.settings().set(keys::traction, c.traction);
        open();
        EXPECT_EQ(panel->handBreak->activeSelf(), c.traction == 1);
        EXPECT_EQ(panel->gearBox->activeSelf(), c.traction != 1);
        // Set by hand after open(): in manual the accelerator goes by which indicator is active,
        // so with neither it must give no input.
        panel->gearDrive->setActive(c.gear == Gear::Drive);
        panel->gearReverse->setActive(c.gear == Gear::Reverse);

        panel->RaceButtonPressed();
        EXPECT_TRUE(panel->racePressed);
        EXPECT_EQ(adapter->forwardInput, c.forwardOnGas);
        EXPECT_EQ(adapter->reverseInput, c.reverseOnGas);
        panel->RaceButtonReleased();
        EXPECT_EQ(adapter->forwardInput, 0.0f);
        EXPECT_EQ(adapter->reverseInput, 0.0f);

        panel->ReverseButtonPressed();
        EXPECT_EQ(adapter->reverseInput, c.reverseOnBrake);
        EXPECT_EQ(adapter->handbrakeInput, c.handbrakeOnBrake);
        EXPECT_EQ(bus.backlights->activeSelf(), c.lightsOnBrake);
        panel->ReverseButtonReleased();
        EXPECT_EQ(adapter->reverseInput, 0.0f);
        EXPECT_EQ(adapter->handbrakeInput, 0.0f);
        EXPECT_FALSE(bus.backlights->activeSelf());
        engine.settings().replaceAll({});
    }
}

TEST_F(Driving, TractionIsReadAtEachPress) {
    engine.settings().set(keys::traction, 1);
    open();
    engine.settings().set(keys::traction, 2);
    // Had the panel kept the value from open(), the brake would give reverse 1 and handbrake 0, as
    // in the automatic row above.
    panel->ReverseButtonPressed();
    EXPECT_EQ(adapter->handbrakeInput, 1.0f);
    EXPECT_EQ(adapter->reverseInput, 0.0f);
}

TEST_F(Driving, GearPressSwitchesTheIndicatorsAndLeavesTheInputsForTheNextPress) {
    engine.settings().set(keys::traction, 2);
    open();
    panel->RaceButtonPressed();
    engine::LogCapture log;
    panel->GearPress();
    EXPECT_EQ(panel->gearNo, 1);
    EXPECT_TRUE(log.contains("1"));
    EXPECT_FALSE(panel->gearDrive->activeSelf());
    EXPECT_TRUE(panel->gearReverse->activeSelf());
    EXPECT_EQ(adapter->forwardInput, 1.0f) << "held through the change";
    // A new press looks at the gear afresh, so the same pedal now gives reverse.
    panel->RaceButtonReleased();
    panel->RaceButtonPressed();
    EXPECT_EQ(adapter->reverseInput, 1.0f);
    panel->GearPress();
    EXPECT_EQ(panel->gearNo, 0);
    EXPECT_TRUE(panel->gearDrive->activeSelf());
    EXPECT_FALSE(panel->gearReverse->activeSelf());
}

TEST_F(Driving, WithoutBrakeLightsTheBrakeStillHolds) {
    engine.settings().set(keys::traction, 2);
    open();
    // The lights are optional: both ways of pressing the brake, and the release, have to get past
    // the null pointer.
    panel->backlights = nullptr;
    panel->BreakButtonPressed();
    EXPECT_EQ(adapter->handbrakeInput, 1.0f);
    panel->ReverseButtonPressed();
    panel->ReverseButtonReleased();
    EXPECT_EQ(adapter->handbrakeInput, 0.0f);
}

// --- the pedals' animation: a step per frame until past 40 degrees

float pitch(const engine::SceneObject& pedal) {
    // A turn by t about x has x = sin(t/2) and w = cos(t/2), so twice the arctangent gives t back.
    // This holds only for a pedal turned about x alone.
    const glm::quat q = pedal.localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

TEST_F(Driving, PedalsGoDownAStepAFrameAndComeBackAtOnce) {
    open();
    struct Case {
        const char* what;
        void (*press)(game::DrivingPanel&);
        void (*release)(game::DrivingPanel&);
        engine::SceneObject* pedal;
        // Reaching 40.8 degrees in 34 frames means 1.2 a frame, in 17 frames 2.4.
        int framesDown;
    };
    const Case cases[] = {
        {"accelerator", [](game::DrivingPanel& p) { p.RaceButtonPressed(); },
         [](game::DrivingPanel& p) { p.RaceButtonReleased(); }, panel->race, 34},
        {"brake pedal", [](game::DrivingPanel& p) { p.ReverseButtonPressed(); },
         [](game::DrivingPanel& p) { p.ReverseButtonReleased(); }, panel->Brake, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.press(*panel);
        // One frame short, the pedals stand at 39.6 and 38.4 degrees, still under 40, so one more
        // step is due. That step passes 40, and the ten frames after it must not move the pedal.
        frames(c.framesDown - 1);
        EXPECT_LT(pitch(*c.pedal), 40.0f);
        frames(1);
        EXPECT_NEAR(pitch(*c.pedal), 40.8f, 1e-3f);
        frames(10);
        EXPECT_NEAR(pitch(*c.pedal), 40.8f, 1e-3f);
        c.release(*panel);
        frames(1);
        // Exact equality is meant: one frame after the release the pedal is fully straight, not a
        // step on the way back.
        EXPECT_EQ(c.pedal->localRotation(), glm::quat(1, 0, 0, 0));
    }
}

// --- indicators and hazard lights

TEST_F(Driving, TheSignalButtonsShareOneSwitch) {
    open();
    engine::SceneObject& rightLamps = bus.carsignals->child(0);
    engine::SceneObject& leftLamps = bus.carsignals->child(1);
    panel->leftSignal(*controls.buttons.leftSignal);
    EXPECT_TRUE(leftLamps.activeSelf());
    EXPECT_TRUE(panel->leftSignalActiveBtn->activeSelf());
    EXPECT_FALSE(rightLamps.activeSelf());
    panel->rightSignal(*controls.buttons.rightSignal);  // puts everything out
    EXPECT_FALSE(panel->isactive);
    // A full second, longer than the 0.8 s flash period, so a flash left running would light
    // something again.
    frames(60);
    EXPECT_FALSE(leftLamps.activeSelf());
    EXPECT_FALSE(rightLamps.activeSelf());
    EXPECT_FALSE(panel->leftSignalActiveBtn->activeSelf());
    EXPECT_FALSE(panel->rightSignalActiveBtn->activeSelf());
    panel->rightSignal(*controls.buttons.rightSignal);
    EXPECT_TRUE(rightLamps.activeSelf());
    EXPECT_TRUE(panel->rightSignalActiveBtn->activeSelf());
    EXPECT_FALSE(leftLamps.activeSelf());
}

TEST_F(Driving, HazardLightsFlashBothSidesEveryPointEightSecondsWithATickEachTime) {
    open();
    // Drops the sounds started while opening, so that the count below holds only the ticks of the
    // hazard lights.
    audio.clearStarts();
    panel->ParkingSignal(*controls.buttons.hazard);
    // Sampled every frame over four periods: lit 0.3 s of each 0.8 s, both sides at once.
    int litFrames = 0, lightings = 0;
    bool wasLit = false;
    // At 60 frames a second, 192 frames are 3.2 s or four periods of 0.8 s, and 0.3 s lit is 18
    // frames.
    for (int f = 0; f < 192; ++f) {
        const bool lit = bus.carsignals->activeSelf();
        EXPECT_EQ(lit, panel->parkingSignalActiveBtn->activeSelf());
        // The flashing is done on the lamps' parent while both children stay active, which keeps
        // the two sides in step.
        EXPECT_TRUE(bus.carsignals->child(0).activeSelf() && bus.carsignals->child(1).activeSelf());
        litFrames += lit;
        // Counts only the changes from dark to lit, not the lit frames.
        lightings += lit && !wasLit;
        wasLit = lit;
        frames(1);
    }
    EXPECT_EQ(litFrames, 4 * 18);
    EXPECT_EQ(lightings, 4);
    EXPECT_TRUE(bus.carsignals->activeSelf()) << "the fifth lighting begins at 3.2 s";
    // Four ticks fall within the loop's samples, and the fifth comes with the frame that ended it.
    EXPECT_EQ(started("tick"), 5u);
    game::Pause::pause(engine, game::PauseReason::PauseDialog);
    const bool held = bus.carsignals->activeSelf();
    // Two seconds are two and a half periods, so lamps that kept flashing would end up dark and
    // tick again.
    frames(120);
    EXPECT_EQ(bus.carsignals->activeSelf(), held) << "paused, the lamps hold";
    EXPECT_EQ(started("tick"), 5u);
}

// --- start-up

TEST_F(Driving, LowGraphicsSwitchesTheSunsShadowsOff) {
    for (int graphics : {0, 1}) {
        engine.settings().set(keys::graphics, graphics);
        // The panel is opened anew for each value, because the shadows are settled at start-up: 0
        // keeps them, 1 takes them away.
        open();
        EXPECT_EQ(sun->castsShadows(), graphics == 0) << "graphics " << graphics;
    }
}

}  // namespace
