// SDL events into engine input: keys and the named axes, mouse and fingers as pointers with
// positions from the bottom left, each finger its own id, and the keyboard tilt.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "sdl_input.h"

using namespace engine;
using engine::sdl::SdlInput;

namespace {

// SDL events are built by hand here, passed to SdlInput::handle, and the outcome is read from the
// engine's Input, so no window is needed. Key states and pointer events can be read straight after
// handle, while the named axes and the keyboard tilt are read after finishFrame has run. Both
// SdlInput and Input keep state between calls, so a key stays held until its release is sent, and
// the order of events within a test matters.
SDL_Event keyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// SDL gives finger positions as fractions of the window from its top left, unlike the mouse, which
// comes in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The sides differ so that mixing up width and height would give wrong positions.
const glm::ivec2 kWindow{800, 600};

}  // namespace

// Up and down act on two axes each: down gives Vertical -1 and Brake 1, while Throttle stays at 0
// rather than turning negative.
TEST(SdlInput, KeysDriveTheAxes) {
    SdlInput sdl;
    Input in;
    struct Case {
        SDL_Scancode key;
        float horizontal, vertical, throttle, brake;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, -1, 0, 0, 0}, {SDL_SCANCODE_A, -1, 0, 0, 0}, {SDL_SCANCODE_RIGHT, 1, 0, 0, 0},
        {SDL_SCANCODE_D, 1, 0, 0, 0},     {SDL_SCANCODE_UP, 0, 1, 1, 0}, {SDL_SCANCODE_W, 0, 1, 1, 0},
        {SDL_SCANCODE_DOWN, 0, -1, 0, 1}, {SDL_SCANCODE_S, 0, -1, 0, 1},
    };
    for (const Case& c : cases) {
        sdl.handle(keyEvent(c.key, true), in, kWindow);
        sdl.finishFrame(in, 1.0f / 60);
        EXPECT_EQ(in.axis("Horizontal"), c.horizontal) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(in.axis("Vertical"), c.vertical) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(in.axis("Throttle"), c.throttle) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(in.axis("Brake"), c.brake) << SDL_GetScancodeName(c.key);
        // All cases share one SdlInput, so the key has to be let go or it would add to the next
        // case.
        sdl.handle(keyEvent(c.key, false), in, kWindow);
        sdl.finishFrame(in, 1.0f / 60);
        EXPECT_EQ(in.axis("Horizontal"), 0.0f);
    }
    // Both directions at once cancel out.
    sdl.handle(keyEvent(SDL_SCANCODE_LEFT, true), in, kWindow);
    // An arrow is paired with a letter key, so the two sets must feed the same axis: -1 + 1 = 0.
    sdl.handle(keyEvent(SDL_SCANCODE_D, true), in, kWindow);
    sdl.finishFrame(in, 1.0f / 60);
    EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}

TEST(SdlInput, BackResetAndControlKeys) {
    SdlInput sdl;
    Input in;
    const std::pair<SDL_Scancode, Key> keys[] = {{SDL_SCANCODE_ESCAPE, Key::Escape},   {SDL_SCANCODE_AC_BACK, Key::Escape},
                                                 {SDL_SCANCODE_RETURN, Key::Return},   {SDL_SCANCODE_LCTRL, Key::LeftControl},
                                                 {SDL_SCANCODE_RCTRL, Key::RightControl}, {SDL_SCANCODE_F11, Key::F11}};
    for (auto [code, key] : keys) {
        // A new input frame for every pair: two scancodes lead to Escape, and the second must
        // register by its own press.
        in.beginFrame();
        sdl.handle(keyEvent(code, true), in, kWindow);
        EXPECT_TRUE(in.keyDown(key)) << SDL_GetScancodeName(code);
        sdl.handle(keyEvent(code, false), in, kWindow);
        EXPECT_FALSE(in.key(key));
    }
}

TEST(SdlInput, MouseIsPointerZeroFromTheBottomLeft) {
    SdlInput sdl;
    Input in;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // no button held: not a drag
    e.motion.x = 5;
    sdl.handle(e, in, kWindow);
    // The event is reset before each reuse, because SDL_Event is a union and old fields would show
    // through in the next type.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    sdl.handle(e, in, kWindow);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 120;
    e.motion.y = 60;
    sdl.handle(e, in, kWindow);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 130;
    e.button.y = 70;
    sdl.handle(e, in, kWindow);
    const auto& ev = in.pointerEvents();
    // Four events went in but three come out, as the motion before the press is dropped.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].phase, PointerPhase::Press);
    // The y axis is turned over: 600 - 50 = 550, and the drag at 60 becomes 540.
    EXPECT_EQ(ev[0].position, glm::vec2(100, 550));
    EXPECT_EQ(ev[1].phase, PointerPhase::Drag);
    EXPECT_EQ(ev[1].position, glm::vec2(120, 540));
    EXPECT_EQ(ev[2].phase, PointerPhase::Release);
    for (const auto& p : ev) EXPECT_EQ(p.pointerId, 0);
}

TEST(SdlInput, EachFingerIsItsOwnPointer) {
    SdlInput sdl;
    Input in;
    sdl.handle(finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f), in, kWindow);   // the accelerator, bottom left
    sdl.handle(finger(SDL_FINGERDOWN, 91, 0.8f, 0.8f), in, kWindow);   // the wheel
    sdl.handle(finger(SDL_FINGERMOTION, 91, 0.7f, 0.8f), in, kWindow);
    sdl.handle(finger(SDL_FINGERUP, 77, 0.1f, 0.9f), in, kWindow);
    sdl.handle(finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f), in, kWindow);   // takes the freed id
    const auto& ev = in.pointerEvents();
    ASSERT_EQ(ev.size(), 5u);
    // Ids are handed out from 1, as 0 belongs to the mouse. Finger 77 gets 1 and finger 91 gets 2;
    // once 77 lifts, finger 12 takes over 1.
    EXPECT_EQ(ev[0].pointerId, 1);
    EXPECT_EQ(ev[1].pointerId, 2);
    EXPECT_EQ(ev[2].pointerId, 2);
    EXPECT_EQ(ev[2].phase, PointerPhase::Drag);
    EXPECT_EQ(ev[3].pointerId, 1);
    EXPECT_EQ(ev[3].phase, PointerPhase::Release);
    EXPECT_EQ(ev[4].pointerId, 1);
    // 0.1 of 800 is 80, and 0.9 down from the top leaves 0.1 of 600, which is 60. The fractions
    // aren't exact in floating point, hence the tolerance.
    EXPECT_NEAR(ev[0].position.x, 80.0f, 1e-3f);
    EXPECT_NEAR(ev[0].position.y, 60.0f, 1e-3f);
}

TEST(SdlInput, KeyboardLeansTheTiltWithoutAnAccelerometer) {
    SdlInput sdl;
    if (sdl.hasAccelerometer()) GTEST_SKIP() << "this machine has a real accelerometer";
    Input in;
    constexpr float kFrame = 1.0f / 60.0f;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) sdl.finishFrame(in, kFrame);
    };
    frames(1);
    // With no key held the device counts as upright: no sideways lean and gravity straight down.
    EXPECT_EQ(in.acceleration.x, 0.0f);
    EXPECT_NEAR(in.acceleration.y, -1.0f, 1e-6f);
    // Tilt steers by the sideways lean, so a full g is full lock; it gets there in six frames,
    // about as quick as a steering button, and back as quickly.
    struct Step {
        const char* what;
        SDL_Scancode key;
        bool down;
        // How many frames to run after the key event, before the lean is compared with x.
        int frames;
        float x;
    };
    // The steps build on each other, since the lean carries over. The first frame gives 1/6, five
    // more make 6/6 = 1, and a further 30 must leave it at 1; six frames after the release it is
    // back at 0.
    const Step steps[] = {
        {"E leans right", SDL_SCANCODE_E, true, 1, 1.0f / 6.0f},
        {"to full lock in a tenth of a second", SDL_SCANCODE_E, true, 5, 1.0f},
        {"and no further", SDL_SCANCODE_E, true, 30, 1.0f},
        {"rights itself as quickly", SDL_SCANCODE_E, false, 6, 0.0f},
        {"Q leans left to full lock", SDL_SCANCODE_Q, true, 6, -1.0f},
        {"let go", SDL_SCANCODE_Q, false, 6, 0.0f},
    };
    for (const Step& s : steps) {
        sdl.handle(keyEvent(s.key, s.down), in, kWindow);
        frames(s.frames);
        EXPECT_NEAR(in.acceleration.x, s.x, 1e-5f) << s.what;
        // If y is worked out from x to keep the length at one, a lean that rounds to just over 1
        // would put a negative number under the square root, so y is checked at full lock too.
        EXPECT_FALSE(std::isnan(in.acceleration.y)) << s.what;
    }
}
