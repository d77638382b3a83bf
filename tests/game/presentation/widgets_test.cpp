// The small self-running widgets, driven frame by frame: the speedometer, the traffic cars'
// tyres, the typewriter, the frame-rate readout and the pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/engine_system.h"
#include "engine/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/FPSDisplay.h"
#include "presentation/SpeedoMeterWorking.h"
#include "presentation/TextTyping.h"
#include "presentation/popanimation.h"
#include "presentation/rotateTyres.h"
#include "waypoints/path_mover.h"

namespace {

using engine::SceneObject;
constexpr double kFrame = 1.0 / 60.0;

// Degrees the object is turned about its local axis `axis` from no rotation (0..360).
float turnAbout(const SceneObject& o, const glm::vec3& axis) {
    // For a turn about a unit axis the quaternion holds axis times sin(half) and cos(half), so
    // atan2 of the two gives half the angle. At 150 degrees they are 0.966 and 0.259, which gives
    // 75, doubled to 150.
    const glm::quat q = o.localRotation();
    const float angle = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
    // The negated quaternion is the same rotation but comes out as -210 in that example; adding
    // 360 brings it back to 150.
    return angle < 0.0f ? angle + 360.0f : angle;
}

TEST(SpeedoMeterWorking, ShowsTheWholeKmhOfTheBodysSpeedAndTurnsTheNeedleClockwise) {
    struct Case {
        glm::vec3 velocity;
        int shown;
        float needleDegrees;  // clockwise
    };
    // One unit a second is 3.6 km/h. 12.99 gives 46.764: the number drops the fraction and shows
    // 46, while the needle keeps it, one degree for each km/h.
    const Case cases[] = {
        {{0, 0, 10}, 36, 36.0f},
        {{0, 0, -10}, 36, 36.0f},   // backing up reads the same
        {{0, 0, 12.99f}, 46, 46.764f},
        {{6, 0, 8}, 36, 36.0f},     // any direction: only the length counts
        {{0, 0, 0}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        // Without this the body could pick up speed by falling. One frame at 9.81 adds about 0.16,
        // or 0.59 km/h, which would spoil the standstill case.
        engine::PhysicsWorld::of(e).setGravity({0, 0, 0});
        SceneObject& bus = e.createObject("Bus");
        bus.addComponent<engine::BoxCollider>();
        auto& body = bus.addComponent<engine::RigidBody>(1000.0f);
        SceneObject& hud = e.createObject("HUD");
        auto& needle = hud.createChild("needle").addComponent<engine::ui::Image>();
        auto& number = hud.createChild("speed").addComponent<engine::ui::Text>();
        auto& speedo = bus.addComponent<game::SpeedoMeterWorking>();
        speedo.needleSprite = &needle;
        speedo.sppedText = &number;
        engine::PhysicsWorld::of(e).flush();
        body.setVelocity(c.velocity);
        e.runFrame(kFrame);
        EXPECT_EQ(speedo.speed, c.shown);
        EXPECT_EQ(number.text(), std::to_string(c.shown));
        EXPECT_NEAR(speedo.kph, c.needleDegrees, 0.01f);
        // The rotated up vector is where the needle points. Taking atan2 of x over y measures from
        // straight up and grows to the right, so 36 degrees puts the tip near (0.59, 0.81).
        const glm::vec3 tip = needle.object().localRotation() * glm::vec3(0, 1, 0);
        const float clockwise = glm::degrees(std::atan2(tip.x, tip.y));
        EXPECT_NEAR(clockwise, c.needleDegrees, 0.01f) << "turned about z only, to the right of up";
    }
}

TEST(rotateTyres, TurnsAFixedStepEachFrameWhileTheCarsPathSpeedIsAboveZero) {
    engine::Engine e;
    SceneObject& car = e.createObject("car");
    auto& mover = car.addComponent<engine::waypoints::PathMover>();
    SceneObject& wheel = car.createChild("wheel");
    wheel.addComponent<game::rotateTyres>();
    struct Case {
        float pathSpeed;
        double frame;
        int frames;
        float turned;  // degrees about the wheel's x axis
    };
    const Case cases[] = {
        {8.0f, 1.0 / 60, 3, 150.0f},  // 50 a frame: 3000 a second at 60 frames
        {8.0f, 1.0 / 30, 3, 150.0f},  // and 1500 at 30
        {0.0f, 1.0 / 60, 30, 0.0f},   // held at path speed 0
        {-3.0f, 1.0 / 60, 30, 0.0f},
    };
    for (const Case& c : cases) {
        // The same wheel serves all cases, so it is set back to no rotation before each; otherwise
        // the angles would add up.
        wheel.setLocalRotation(glm::quat(1, 0, 0, 0));
        mover.changeSpeed(c.pathSpeed);
        for (int i = 0; i < c.frames; ++i) e.runFrame(c.frame);
        EXPECT_NEAR(turnAbout(wheel, {1, 0, 0}), c.turned, 0.01f) << c.pathSpeed << " at " << c.frame;
    }
    // Paused, a car that keeps its path speed keeps its wheels turning: the turn is per frame.
    wheel.setLocalRotation(glm::quat(1, 0, 0, 0));
    mover.changeSpeed(5.0f);
    e.time().timeScale = 0.0f;
    // With the game clock stopped, one frame must still add the full 50 degrees.
    e.runFrame(kFrame);
    EXPECT_NEAR(turnAbout(wheel, {1, 0, 0}), 50.0f, 0.01f);
}

TEST(TextTyping, AppendsOneCharacterEachStepToWhatTheTextShows) {
    engine::Engine e;
    SceneObject& o = e.createObject("objective");
    auto& text = o.addComponent<engine::ui::Text>();
    text.setText("x");
    auto& typing = o.addComponent<game::TextTyping>();
    typing.text = &text;
    // Despite its name this is the wait in seconds before each character, so a larger value types
    // more slowly.
    typing.textSpeed = 0.1f;
    e.runFrame(kFrame);
    typing.StartTyping("abc");
    EXPECT_EQ(text.text(), "x") << "the first character waits one step";
    // Frames of 1/60 s: the step of 0.1 s is six frames.
    struct At {
        int frame;
        const char* shows;
    };
    // The samples sit just before and on the steps: nothing at frame 5, "a" at 6, "b" at 12, "c"
    // at 18. The later ones show that a finished line adds nothing more.
    const At expected[] = {{5, "x"}, {6, "xa"}, {11, "xa"}, {12, "xab"}, {18, "xabc"}, {24, "xabc"}, {40, "xabc"}};
    int ran = 0;
    for (const At& a : expected) {
        // The frame count carries over between entries, so the listed frames are totals since
        // StartTyping and must be in rising order.
        for (; ran < a.frame; ++ran) e.runFrame(kFrame);
        EXPECT_EQ(text.text(), a.shows) << "frame " << a.frame;
    }
    EXPECT_EQ(typing.count, 3);
    // A second line goes on from the index where the first stopped.
    typing.StartTyping("abcdé");
    for (int i = 0; i < 24; ++i) e.runFrame(kFrame);
    EXPECT_EQ(text.text(), "xabcdé");
    EXPECT_EQ(typing.count, 5);
}

TEST(TextTyping, HoldsWhileTheGameIsPaused) {
    engine::Engine e;
    SceneObject& o = e.createObject("objective");
    auto& text = o.addComponent<engine::ui::Text>();
    auto& typing = o.addComponent<game::TextTyping>();
    typing.text = &text;
    typing.textSpeed = 0.1f;
    e.runFrame(kFrame);
    typing.StartTyping("go");
    e.time().timeScale = 0.0f;
    // Sixty frames would be ten steps on a running clock, yet no character may appear. The 12
    // frames after the resume are just enough for the two letters.
    for (int i = 0; i < 60; ++i) e.runFrame(kFrame);
    EXPECT_EQ(text.text(), "");
    e.time().timeScale = 1.0f;
    for (int i = 0; i < 12; ++i) e.runFrame(kFrame);
    EXPECT_EQ(text.text(), "go");
}

// Holds a key down for one frame, as the window backend reports it at the start of a frame.
struct OneKeyPress : engine::EngineSystem {
    // A test sets this to ask for a press; the next poll turns it into a held key, and the poll
    // after that lets it go.
    bool pending = false;
    bool held = false;
    void pollInput(engine::Input& in) override {
        // The release comes before a new press, so presses asked for in consecutive frames still
        // go up and down again.
        if (held) in.setKey(game::FPSDisplay::kToggleKey, false);
        held = pending;
        if (pending) in.setKey(game::FPSDisplay::kToggleKey, true);
        pending = false;
    }
};

struct Readout {
    // The engine comes first because the members after it are created from it, in the order they
    // are declared.
    engine::Engine e;
    OneKeyPress& keys = static_cast<OneKeyPress&>(e.adoptSystem(std::make_unique<OneKeyPress>()));
    SceneObject& hud = e.createObject("HUD");
    engine::ui::Text& text = hud.createChild("fps").addComponent<engine::ui::Text>();
    game::FPSDisplay& fps = hud.addComponent<game::FPSDisplay>();
    Readout() { fps.text = &text; }
    // Takes two frames, one with the key down and one with it up, so that the next call is a fresh
    // press.
    void pressToggle() {
        keys.pending = true;
        e.runFrame(kFrame);
        e.runFrame(kFrame);  // and up again
    }
};

TEST(FPSDisplay, IsOffUntilItsKeyAndThenReadsTheSmoothedFrameTime) {
    Readout r;
    r.e.runFrame(kFrame);
    EXPECT_FALSE(r.text.object().activeSelf()) << "off when the scene starts";
    r.pressToggle();
    EXPECT_TRUE(r.text.object().activeSelf());
    r.pressToggle();
    EXPECT_FALSE(r.text.object().activeSelf());

    // From a smoothed time of 0: the first frame reads a tenth of a frame.
    Readout fresh;
    // Set directly instead of through the key, so no frame has run yet and the smoothing starts
    // from 0.
    fresh.fps.shown = true;
    fresh.e.runFrame(kFrame);
    // A tenth of 16.667 ms is 1.667, shown as 1.7, and 1000 / 1.667 gives the 600.
    EXPECT_EQ(fresh.text.text(), "1.7 ms (600 fps)");
    int frames = 1;
    // Each frame closes a tenth of the gap, so after n frames 0.9^n of it is left: 0.109 after 21
    // and 0.098 after 22, the first value under a tenth.
    while (std::abs(fresh.fps.msec - 16.667f) > 0.1f * 16.667f) {
        fresh.e.runFrame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 22) << "within a tenth of 16.7 ms after 22 frames";
    for (int i = 0; i < 200; ++i) fresh.e.runFrame(kFrame);
    EXPECT_EQ(fresh.text.text(), "16.7 ms (60 fps)");
}

TEST(FPSDisplay, KeepsReadingTheRealFrameTimeWhileThePauseStopsTheGameClock) {
    Readout r;
    r.fps.shown = true;
    for (int i = 0; i < 200; ++i) r.e.runFrame(kFrame);
    r.e.time().timeScale = 0.0f;
    // If the readout took the scaled frame time, the smoothed value would shrink towards 0 over
    // these frames and the rate, its inverse, would climb.
    for (int i = 0; i < 300; ++i) r.e.runFrame(kFrame);
    EXPECT_EQ(r.text.text(), "16.7 ms (60 fps)") << "not a rate that grows without bound";
    EXPECT_TRUE(std::isfinite(r.fps.fps));
}

TEST(popanimation, PulsesFullSizeAndSmallerHalfASecondEach) {
    engine::Engine e;
    SceneObject& widget = e.createObject("skip");
    // Starting from half size shows that the pulse sets the scale outright: multiplying would give
    // 0.5 at the first frame instead of 1.0.
    widget.setLocalScale(glm::vec3(0.5f));
    widget.addComponent<game::popanimation>();
    struct At {
        int frame;
        float scale;
    };
    // Half a second is 30 frames. The samples keep one frame clear of each change, so rounding in
    // the summed frame times can't decide the result.
    const At expected[] = {{1, 1.0f}, {29, 1.0f}, {31, 0.8f}, {59, 0.8f}, {61, 1.0f}, {91, 0.8f}, {121, 1.0f}};
    int ran = 0;
    for (const At& a : expected) {
        for (; ran < a.frame; ++ran) e.runFrame(kFrame);
        EXPECT_FLOAT_EQ(widget.localScale().x, a.scale) << "frame " << a.frame;
    }
    // Hidden and shown again, it starts over from full size.
    widget.setActive(false);
    e.runFrame(kFrame);
    widget.setActive(true);
    EXPECT_FLOAT_EQ(widget.localScale().x, 1.0f);
}

}  // namespace
