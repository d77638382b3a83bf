// The follow camera and the anchor views, driven frame by frame: easing, the short way round,
// the camera button's cycle, the follow camera's own switch list and the closing orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/scene_names.h"
#include "engine/engine.h"
#include "presentation/CameraController.h"
#include "presentation/SmoothFollow1.h"
#include "presentation/follow_view.h"
#include "support/frames.h"

namespace {

using engine::SceneObject;
// Builds a bus with anchors, a follow camera and its controller, then steps the engine a sixtieth
// of a second at a time and compares the camera's pose with values worked out by hand. The
// controller picks the anchor, distance and height for the follow camera, which moves during the
// frames that follow. Checks of the pose therefore need a frame after a call, while target,
// distance and height can be checked at once.
constexpr double kFrame = 1.0 / 60.0;

// Passing x before z to atan2 makes 0 degrees point along +z and 90 along +x; the result lies
// between -180 and 180.
float bearing(const glm::vec3& from, const glm::vec3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A bus with five anchors under "campos", the follow camera and the controller wired to it.
struct CameraRig {
    // Members are initialised in the order they stand, so the engine comes first and the bus
    // before campos: each later member is made from an earlier one.
    engine::Engine engine;
    SceneObject& bus = engine.createObject("Bus");
    SceneObject& campos = bus.createChild(game::names::child::cameraAnchors);
    SceneObject& camera = engine.createObject("Main Camera");
    game::SmoothFollow1& follow = camera.addComponent<game::SmoothFollow1>();
    game::CameraController& controller = engine.createObject("CameraController").addComponent<game::CameraController>();

    CameraRig() {
        const glm::vec3 spots[] = {{0, 1.5f, 0}, {0, 2.0f, 4.0f}, {0, 3.0f, -3.0f}, {2.5f, 1.5f, 0}, {0, 2.0f, 0}};
        for (int i = 0; i < 5; ++i) campos.createChild("anchor" + std::to_string(i)).setLocalPosition(spots[i]);
        controller.smooth = &follow;
    }
    SceneObject& anchor(size_t i) { return campos.child(i); }
    void run(int frames) { testsupport::runFrames(engine, frames, kFrame); }
};

TEST(SmoothFollow1, StandsExactlyBehindAnchorZeroFromTheFirstFrameAndEasesHeadingAndHeight) {
    CameraRig r;
    r.bus.setPosition({20, 0, -5});
    r.bus.setLocalEulerDegrees({0, 90, 0});
    r.camera.setPosition({0, 10, 0});  // heading 0, far above
    r.controller.SetDefaultCam(r.bus);
    const glm::vec3 anchor = r.anchor(0).position();
    // Heading eases from 0 towards 90 and height from 10 towards 1.5 + 3, each by 3 x 1/60 a frame.
    struct Case {
        int frames;
    };
    int ran = 0;
    for (const Case c : {Case{1}, Case{2}, Case{10}, Case{60}, Case{240}}) {
        // The case counts are totals, so only the difference is run: 1, 1, 8, 50 and 180 frames.
        r.run(c.frames - ran);
        ran = c.frames;
        // Each frame leaves 95 % of the gap. After two frames keep is 0.9025, which puts the
        // heading at 90 x 0.0975 = 8.775 degrees and the height at 4.5 + 5.5 x 0.9025 = 9.464.
        const float keep = std::pow(1.0f - 3.0f / 60.0f, static_cast<float>(c.frames));
        const float heading = 90.0f * (1.0f - keep);
        const float height = 4.5f + (10.0f - 4.5f) * keep;
        const glm::vec3 cam = r.camera.position();
        // The distance is not eased: it must be the full 8 even after the first frame, while
        // heading and height are still on their way.
        EXPECT_NEAR(horizontalDistance(cam, anchor), 8.0f, 1e-3f) << c.frames;
        EXPECT_NEAR(bearing(cam, anchor), heading, 0.01f) << c.frames;
        EXPECT_NEAR(cam.y, height, 1e-3f) << c.frames;
        EXPECT_NEAR(game::headingOf(r.camera), heading, 0.01f) << "looks along its heading";
        const glm::vec3 towards = glm::normalize(anchor - cam);
        EXPECT_GT(glm::dot(r.camera.forward(), towards), 0.9999f) << "looks at the anchor";
    }
}

TEST(SmoothFollow1, TurnsTheShortWayRound) {
    struct Case {
        float cameraHeading, targetHeading, afterOneFrame;
    };
    // One frame covers 3/60 = 5 % of the shorter gap: 20 degrees gives 1, 40 gives 2, and 0 to 200
    // is taken as -160 and gives -8.
    const Case cases[] = {
        {-170.0f, 170.0f, -171.0f},  // 340 degrees apart one way is 20 the other
        {170.0f, -170.0f, 171.0f},
        {0.0f, 200.0f, -8.0f},        // a turn past the back: 200 is -160
        {10.0f, 50.0f, 12.0f},
    };
    for (const Case& c : cases) {
        CameraRig r;
        r.bus.setLocalEulerDegrees({0, c.targetHeading, 0});
        r.camera.setLocalEulerDegrees({0, c.cameraHeading, 0});
        r.controller.SetDefaultCam(r.bus);
        r.run(1);
        // The remainder folds the difference into -180 to 180, so a heading reported as 189 still
        // matches an expected -171.
        EXPECT_NEAR(std::remainder(game::headingOf(r.camera) - c.afterOneFrame, 360.0f), 0.0f, 0.01f)
            << c.cameraHeading << " -> " << c.targetHeading;
    }
}

TEST(SmoothFollow1, HoldsItsHeadingAndHeightWhilePausedAndDoesNothingWithoutATarget) {
    CameraRig r;
    r.bus.setLocalEulerDegrees({0, 120, 0});
    r.controller.SetDefaultCam(r.bus);
    r.run(5);
    const float heading = game::headingOf(r.camera);
    const float y = r.camera.position().y;
    r.engine.time().timeScale = 0.0f;
    r.run(30);
    EXPECT_NEAR(game::headingOf(r.camera), heading, 1e-4f);
    EXPECT_NEAR(r.camera.position().y, y, 1e-5f);

    r.engine.time().timeScale = 1.0f;
    r.follow.target = nullptr;
    const glm::vec3 before = r.camera.position();
    r.run(10);
    // Exact equality is meant here: without a target the camera's position must not be written at
    // all, not merely come out close.
    EXPECT_EQ(r.camera.position(), before);
}

TEST(CameraController, TheButtonCyclesTheAnchorsAndOnlyTheSecondIsClose) {
    CameraRig r;
    r.controller.SetDefaultCam(r.bus);
    struct Step {
        size_t anchor;
        float distance, height;
    };
    // The default view is anchor 0, so the first press lands on 1. With five anchors the fifth
    // press wraps to 0, and the sixth shows that the close distance and height come back with
    // anchor 1.
    const Step presses[] = {{1, 1.0f, 0.2f}, {2, 8, 3}, {3, 8, 3}, {4, 8, 3}, {0, 8, 3}, {1, 1.0f, 0.2f}};
    for (const Step& s : presses) {
        r.controller.CamBtnClick();
        EXPECT_EQ(r.controller.camnum, static_cast<int>(s.anchor));
        EXPECT_EQ(r.follow.target, &r.anchor(s.anchor));
        EXPECT_FLOAT_EQ(r.follow.distance, s.distance);
        EXPECT_FLOAT_EQ(r.follow.height, s.height);
        r.run(1);
    }
}

TEST(CameraController, TheDefaultViewKeepsTheButtonsPlace) {
    CameraRig r;
    r.controller.SetDefaultCam(r.bus);
    r.controller.CamBtnClick();
    r.controller.CamBtnClick();  // anchor 2
    // This puts anchor 0 in view but leaves camnum at 2, so the next press goes to 3 rather than
    // to 1.
    r.controller.SetDefaultCam(r.bus);  // after a stop
    EXPECT_EQ(r.follow.target, &r.anchor(0));
    EXPECT_FLOAT_EQ(r.follow.distance, 8.0f);
    EXPECT_FLOAT_EQ(r.follow.height, 3.0f);
    EXPECT_EQ(r.controller.camnum, 2);
    r.controller.CamBtnClick();
    EXPECT_EQ(r.follow.target, &r.anchor(3)) << "the button goes on from where it was";
}

TEST(CameraController, TheButtonsPressLook) {
    CameraRig r;
    SceneObject& button = r.engine.createObject("camera button");
    r.controller.cambtnpressed(button);
    EXPECT_EQ(button.localScale(), glm::vec3(0.8f));
    r.controller.cambtnUnpressed(button);
    EXPECT_EQ(button.localScale(), glm::vec3(1.0f));
}

TEST(SmoothFollow1, ItsOwnSwitchButtonStepsThroughItsList) {
    CameraRig r;
    r.follow.cameraSwitchView = {&r.anchor(0), &r.anchor(2), &r.anchor(3)};
    r.follow.target = &r.anchor(0);
    for (const size_t entry : {1u, 2u, 0u, 1u}) {
        r.follow.CamBtn();
        r.run(1);
        EXPECT_FALSE(r.follow.cameraSwitch);
        // Entries are places in the list, not anchor numbers: entry 1 is anchor 2. The third press
        // wraps from entry 2 to entry 0.
        EXPECT_EQ(r.follow.target, r.follow.cameraSwitchView[entry]);
        EXPECT_EQ(r.follow.Switch, static_cast<int>(entry));
    }
}

TEST(CameraController, TheClosingViewCirclesTheBusAndTurnsAnchorZeroOnTheSpot) {
    CameraRig r;
    r.bus.setPosition({5, 0, 5});
    r.controller.SetDefaultCam(r.bus);
    r.run(30);
    r.controller.RotateCam(r.bus);
    EXPECT_TRUE(r.controller.rotatecam);
    EXPECT_EQ(r.follow.target, &r.anchor(4));
    EXPECT_FLOAT_EQ(r.follow.distance, 10.0f);
    EXPECT_FLOAT_EQ(r.follow.height, 3.0f);

    const glm::vec3 anchor0 = r.anchor(0).position();
    // Both values are read before the orbit's frames. The 120 settling and 60 measured frames make
    // 3 s, so the anchor's heading should have moved 3 x 35 = 105 degrees.
    const float heading0 = game::headingOf(r.anchor(0));
    // Closing 5 % of a gap each frame, 120 frames leave about 0.2 % of what the switch of view
    // opened, so the easing no longer distorts the measured rate.
    r.run(120);  // the camera settles into the orbit
    const glm::vec3 centre = r.anchor(4).position();
    float last = bearing(centre, r.camera.position());
    float turned = 0.0f;
    for (int i = 0; i < 60; ++i) {
        r.run(1);
        const float now = bearing(centre, r.camera.position());
        // Folding keeps the step small where the bearing jumps at the back: from 179.7 to -179.7
        // is +0.6, not -359.4.
        const float step = std::remainder(now - last, 360.0f);
        EXPECT_GT(step, 0.0f) << "the camera keeps going round, frame " << i;
        turned += step;
        last = now;
        EXPECT_NEAR(horizontalDistance(r.camera.position(), centre), 10.0f, 1e-3f);
    }
    EXPECT_NEAR(turned, 35.0f, 1.0f) << "about 35 degrees in a second";
    // Anchor 0 has turned 35 degrees a second for three seconds, standing where it stood.
    EXPECT_NEAR(std::remainder(game::headingOf(r.anchor(0)) - heading0, 360.0f), std::remainder(35.0f * 3.0f, 360.0f), 0.05f);
    EXPECT_NEAR(glm::length(r.anchor(0).position() - anchor0), 0.0f, 1e-4f);

    // Paused, the orbit stands still.
    r.engine.time().timeScale = 0.0f;
    const glm::vec3 held = r.camera.position();
    r.run(30);
    EXPECT_NEAR(glm::length(r.camera.position() - held), 0.0f, 1e-4f);
}

}  // namespace
