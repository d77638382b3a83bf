// The keyboard and a controller pressing the panel's controls through its own handlers: the
// transmission, lights and pedal animation follow as for a finger, and only reachable controls
// answer.
#include "engine/log.h"
#include "game/controls/panel_fixture.h"

namespace {

using engine::Key;
using game::Constants;
namespace keys = game::keys;

// Drives the panel from keys and a controller axis and checks that the bus responds as it does to
// a finger. A key change waits in the fixture's HeldKeys until the next frame polls it, and the
// press then reaches the panel's handlers and through them the adapter, so a frame has to run
// between a key change and its check. The driving controls answer after handOver(), which most
// tests call once the scene is open. Tests that need a steering mode choose it through the level
// dialogs.
struct Keyboard : controlstest::PanelScene {
    // Press and release each get a frame; queued together, both would reach Input in the same
    // poll.
    void tap(Key key) {
        this->keys.hold(key);
        frames(1);
        this->keys.letGo(key);
        frames(1);
    }
};

// In automatic S reverses and Space is the handbrake. In manual the brake pedal itself holds the
// bus, and Space finds no button to press, so its row expects nothing to move.
TEST_F(Keyboard, PedalsAndHandbrakeFollowTheTransmission) {
    struct Case {
        const char* what;
        int traction;
        Key key;
        float forward, reverse, handbrake;
        bool pedalHeld, lights;
    };
    const Case cases[] = {
        {"automatic, Up: the accelerator", 1, Key::Up, 1, 0, 0, true, false},
        {"automatic, S: the brake pedal reverses", 1, Key::S, 0, 1, 0, true, false},
        {"automatic, Space: the handbrake", 1, Key::Space, 0, 0, 1, false, true},
        {"manual, W: the accelerator in drive", 2, Key::W, 1, 0, 0, true, false},
        {"manual, Down: the brake pedal holds", 2, Key::Down, 0, 0, 1, true, true},
        {"manual, Space: no handbrake button to press", 2, Key::Space, 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.settings().set(keys::traction, c.traction);
        open();
        handOver();
        this->keys.hold(c.key);
        frames(1);
        EXPECT_EQ(adapter->forwardInput, c.forward);
        EXPECT_EQ(adapter->reverseInput, c.reverse);
        EXPECT_EQ(adapter->handbrakeInput, c.handbrake);
        // Space leaves both pedal flags false even when it brakes, because it presses the
        // handbrake button and not a pedal.
        EXPECT_EQ(panel->racePressed || panel->brakePressed, c.pedalHeld);
        EXPECT_EQ(bus.backlights->activeSelf(), c.lights);
        this->keys.letGo(c.key);
        frames(1);
        // The inputs in these rows are 0 or 1, so they cannot cancel out, and a sum of 0 means
        // that each was released.
        EXPECT_EQ(adapter->forwardInput + adapter->reverseInput + adapter->handbrakeInput, 0.0f);
        EXPECT_FALSE(panel->racePressed || panel->brakePressed);
    }
}

TEST_F(Keyboard, ATriggerIsAPedal) {
    open();
    handOver();
    // The trigger works as a switch: 0.9 gives a full forward input of 1, not 0.9. The axis keeps
    // its value until it is set again, so the pedal stays held through the frames that follow.
    engine.input().setAxis(engine::axes::throttle, 0.9f);
    frames(1);
    EXPECT_EQ(adapter->forwardInput, 1.0f);
    frames(40);
    EXPECT_GT(panel->race->localRotation().x, 0.0f) << "the pedal animates as for a finger";
    engine.input().setAxis(engine::axes::throttle, 0.0f);
    frames(1);
    EXPECT_EQ(adapter->forwardInput, 0.0f);
}

TEST_F(Keyboard, ArrowsPressTheSteeringButtonsOnlyInButtonMode) {
    open();
    levelDialogs->ButtonControl(*dialogs.buttonsChoice);
    handOver();
    this->keys.hold(Key::Left);
    frames(1);
    EXPECT_EQ(adapter->steerInput, -1.0f);
    EXPECT_EQ(controls.buttons.steerLeft->localScale().x, 0.8f) << "the press look";
    // Left goes up and D goes down in the same poll. The release of one button must not cancel the
    // other's press, so the input has to go straight from -1 to 1.
    this->keys.letGo(Key::Left);
    this->keys.hold(Key::D);
    frames(1);
    EXPECT_EQ(adapter->steerInput, 1.0f);
    this->keys.letGo(Key::D);
    frames(1);
    EXPECT_EQ(adapter->steerInput, 0.0f);

    levelDialogs->SteerControl(*dialogs.wheelChoice);
    adapter->steerInput = 0.25f;
    this->keys.hold(Key::Left);
    frames(1);
    EXPECT_EQ(controls.buttons.steerLeft->localScale().x, 1.0f) << "no steering buttons in wheel mode";
}

TEST_F(Keyboard, HornRadioCameraSignalsAndGear) {
    // Manual transmission is needed for the G key below, since the gear box is hidden in
    // automatic.
    engine.settings().set(keys::traction, 2);
    open();
    handOver();
    audio.clearStarts();
    this->keys.hold(Key::H);
    frames(1);
    EXPECT_TRUE(effects().isPlaying());
    EXPECT_EQ(effects().clip()->name, "horn");
    // The horn sounds for as long as the key is down, so it is checked once held and once
    // released.
    this->keys.letGo(Key::H);
    frames(1);
    EXPECT_FALSE(effects().isPlaying());

    tap(Key::R);
    // Asserted first, because the next line dereferences the clip.
    ASSERT_TRUE(music().deferredClip());
    EXPECT_EQ(music().deferredClip()->name(), "radio0");
    tap(Key::Z);
    EXPECT_TRUE(bus.carsignals->child(1).activeSelf());
    // X is the right signal, but the left one is on, so the shared switch turns off instead of
    // changing sides.
    tap(Key::X);
    EXPECT_FALSE(panel->isactive);
    tap(Key::V);
    EXPECT_TRUE(panel->parkingSignalActiveBtn->activeSelf());
    tap(Key::G);
    EXPECT_EQ(panel->gearNo, 1);
    this->keys.hold(Key::C);
    frames(1);
    EXPECT_EQ(controls.buttons.camera->localScale().x, 0.8f);
    this->keys.letGo(Key::C);
    frames(1);
    EXPECT_EQ(controls.buttons.camera->localScale().x, 1.0f);
}

TEST_F(Keyboard, HiddenOrCoveredControlsDoNotAnswerButAHeldOneIsLetGo) {
    open();
    // The key is let go again before the hand-over, so the press that works below is a new one.
    this->keys.hold(Key::Up);  // before the hand-over the pedals are hidden
    frames(1);
    EXPECT_EQ(adapter->forwardInput, 0.0f);
    this->keys.letGo(Key::Up);
    frames(1);

    handOver();
    this->keys.hold(Key::Up);
    frames(1);
    EXPECT_EQ(adapter->forwardInput, 1.0f);
    controls.vehicleControls->setActive(false);  // a stop holds the bus and hides the controls
    // The release must get through although its button is now hidden; otherwise the bus would keep
    // accelerating with no finger or key on the pedal.
    this->keys.letGo(Key::Up);
    frames(1);
    EXPECT_EQ(adapter->forwardInput, 0.0f);
    EXPECT_FALSE(panel->racePressed);

    controls.vehicleControls->setActive(true);
    click(*controls.pause);
    tap(Key::H);
    // The source may hold no clip or that of another sound, so the check rules out just the horn.
    EXPECT_FALSE(effects().clip() && effects().clip()->name == "horn") << "not under the pause dialog";
    // Resumes before ending the level, so that the pause cannot be what keeps the W key from
    // working.
    levelDialogs->ResumeButtonClicked(*dialogs.resume);
    Constants::LevelOver = true;
    this->keys.hold(Key::W);
    frames(1);
    EXPECT_EQ(adapter->forwardInput, 0.0f) << "not over a level that has ended";
}

}  // namespace
