// The opening flight: 6 to 8 seconds over the town that end exactly in the follow camera's
// default view, so the follow camera takes over without moving.
#include <gtest/gtest.h>

#include <cmath>

#include "core/scene_names.h"
#include "cutscene/cutscene.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "presentation/CameraController.h"
#include "presentation/SmoothFollow1.h"
#include "presentation/follow_view.h"
#include "presentation/opening_flight.h"

namespace {

using engine::SceneObject;

// One place the bus may start from. The heading is in degrees about the vertical axis, as it goes
// straight into setLocalEulerDegrees.
struct Spawn {
    glm::vec3 position;
    float heading;
};

TEST(OpeningFlight, FliesOverTheTownAndEndsWhereTheFollowCameraStands) {
    // TownArea is flat: its x is the world's x and its y the world's z. This town runs from -150
    // to 170 in x and from -120 to 140 in z.
    const game::TownArea town{{-150, -120}, {170, 140}};
    // The middle of the town, then places close to its edges, with headings of both signs. The bus
    // at (-140, 130) stands only 10 units inside two edges, so a start over 60 units away has
    // little room to go past the town.
    const Spawn spawns[] = {{{0, 0, 0}, 0}, {{120, 0.3f, -90}, 90}, {{-140, 0, 130}, -135}, {{10, 0, 100}, 180}};
    for (const Spawn& s : spawns) {
        engine::Engine e;
        SceneObject& bus = e.createObject("Bus");
        bus.setPosition(s.position);
        bus.setLocalEulerDegrees({0, s.heading, 0});
        SceneObject& campos = bus.createChild(game::names::child::cameraAnchors);
        // The anchors lie 0.5 apart along z, so the landing checks below can tell the first one,
        // which they measure from, from the other four.
        for (int i = 0; i < 5; ++i) campos.createChild("anchor").setLocalPosition({0, 1.6f, 0.5f * i});

        const auto timeline = game::openingFlight(bus, town);
        EXPECT_GE(timeline.duration(), 6.0f);
        EXPECT_LE(timeline.duration(), 8.0f);

        // Everywhere along the way: above the streets, over the town, never upside down.
        const glm::vec3 anchor = campos.child(0).position();
        for (float t = 0.0f; t <= timeline.duration(); t += 0.1f) {
            const auto p = timeline.at(t);
            // The margin stays under the landing height of 3 above the anchor, so the last part of
            // the descent passes too: with the anchor at 1.6 the floor is 3.6 and the flight ends
            // at 4.6.
            EXPECT_GT(p.position.y, anchor.y + 2.0f) << t;
            EXPECT_GE(p.position.x, town.min.x - 20.0f);
            EXPECT_LE(p.position.x, town.max.x + 20.0f);
            EXPECT_GE(p.position.z, town.min.y - 20.0f);
            EXPECT_LE(p.position.z, town.max.y + 20.0f);
            // The camera's own up axis keeps a positive y as long as it leans less than 90 degrees
            // from the vertical.
            EXPECT_GT((p.rotation * glm::vec3(0, 1, 0)).y, 0.0f) << "upright at " << t;
        }
        EXPECT_GT(timeline.at(0).position.y, anchor.y + 30.0f) << "it starts high";
        EXPECT_GT(glm::length(timeline.at(0).position - anchor), 60.0f) << "and far from the bus";

        // Played on the camera while the follow camera already has its default view, as the play
        // scene has it: the flight has the camera until it is over, then the follow camera stays put.
        SceneObject& camera = e.createObject("Main Camera");
        auto& cut = camera.addComponent<engine::cutscene::Cutscene>();
        cut.setTarget(&camera);
        cut.setTimeline(timeline);
        auto& follow = camera.addComponent<game::SmoothFollow1>();
        auto& controller = e.createObject("CameraController").addComponent<game::CameraController>();
        controller.smooth = &follow;
        // The default view is set before the flight is played, so a follow camera that moved the
        // camera too early would show up in the frame-by-frame comparison below.
        controller.SetDefaultCam(bus);
        bool finished = false;
        const engine::Subscription onFinished = cut.finished.subscribe([&] { finished = true; });
        cut.play();
        // 600 frames are 10 s, more than the 8 s a flight may last, so one that never finishes
        // fails the check after the loop instead of hanging the test.
        for (int i = 0; i < 600 && !finished; ++i) {
            e.runFrame(1.0 / 60);
            // The signal arrives inside runFrame. That last frame is left to the landing checks
            // and not compared with the timeline.
            if (finished) break;
            const auto expected = timeline.at(cut.elapsed());
            // An assertion, so the first frame off the path ends the test instead of every later
            // one reporting the same fault.
            ASSERT_NEAR(glm::length(camera.position() - expected.position), 0.0f, 1e-3f) << "the flight has the camera";
        }
        ASSERT_TRUE(finished);
        const glm::vec3 landed = camera.position();
        const glm::vec3 looking = camera.forward();
        // The default view seen from the first anchor: 8 units away on the ground and 3 above it.
        // For the bus at the origin that is a height of 4.6.
        EXPECT_NEAR(glm::length(glm::vec2(landed.x - anchor.x, landed.z - anchor.z)), 8.0f, 1e-3f);
        EXPECT_NEAR(landed.y, anchor.y + 3.0f, 1e-3f);
        // Half a second under the follow camera alone. Any easing towards a different view would
        // move the camera by more than the 2 mm allowed here.
        for (int i = 0; i < 30; ++i) e.runFrame(1.0 / 60);
        EXPECT_NEAR(glm::length(camera.position() - landed), 0.0f, 2e-3f) << "heading " << s.heading;
        // A cosine of 0.99999 allows a turn of about a quarter of a degree.
        EXPECT_GT(glm::dot(camera.forward(), looking), 0.99999f);
    }
}

TEST(OpeningFlight, SkippedItLandsBehindTheBusAtOnce) {
    engine::Engine e;
    SceneObject& bus = e.createObject("Bus");
    bus.setLocalEulerDegrees({0, 30, 0});
    SceneObject& campos = bus.createChild(game::names::child::cameraAnchors);
    for (int i = 0; i < 5; ++i) campos.createChild("anchor").setLocalPosition({0, 1.6f, 0});
    SceneObject& camera = e.createObject("Main Camera");
    auto& cut = camera.addComponent<engine::cutscene::Cutscene>();
    cut.setTarget(&camera);
    cut.setTimeline(game::openingFlight(bus, {{-100, -100}, {100, 100}}));
    auto& follow = camera.addComponent<game::SmoothFollow1>();
    auto& controller = e.createObject("CameraController").addComponent<game::CameraController>();
    controller.smooth = &follow;
    controller.SetDefaultCam(bus);
    cut.play();
    // One second in, so the flight is still under way when it is cut short.
    for (int i = 0; i < 60; ++i) e.runFrame(1.0 / 60);
    cut.end();  // the skip button
    // A single frame after the skip must be enough; a follow camera that glided down from the
    // flight's height would fail the checks below.
    e.runFrame(1.0 / 60);
    const glm::vec3 anchor = campos.child(0).position();
    EXPECT_NEAR(glm::length(glm::vec2(camera.position().x - anchor.x, camera.position().z - anchor.z)), 8.0f, 1e-3f);
    EXPECT_NEAR(camera.position().y, anchor.y + 3.0f, 1e-3f);
    // The camera faces the same way as the bus, which was turned to 30 degrees above.
    EXPECT_NEAR(game::headingOf(camera), 30.0f, 0.01f);
}

TEST(OpeningFlight, OnACameraOfItsOwnTheFollowCameraTakesThePictureBackWhenItIsOver) {
    engine::Engine e;
    SceneObject& bus = e.createObject("Bus");
    SceneObject& campos = bus.createChild(game::names::child::cameraAnchors);
    for (int i = 0; i < 5; ++i) campos.createChild("anchor").setLocalPosition({0, 1.6f, 0});
    SceneObject& main = e.createObject("Main Camera");
    auto& mainView = main.addComponent<engine::render::Camera>();
    auto& follow = main.addComponent<game::SmoothFollow1>();
    SceneObject& flying = e.createObject("Flight Camera");
    auto& flightView = flying.addComponent<engine::render::Camera>();
    auto& cut = flying.addComponent<engine::cutscene::Cutscene>();
    cut.setTarget(&flying);
    cut.setTimeline(game::openingFlight(bus, {{-50, -50}, {50, 50}}));
    // Here the flight runs on another object than the follow camera, which is told about it
    // through this field. The tests above leave the field unset and put both on one object.
    follow.cutscene = &cut;
    auto& controller = e.createObject("CameraController").addComponent<game::CameraController>();
    controller.smooth = &follow;
    controller.SetDefaultCam(bus);
    e.runFrame(1.0 / 60);
    EXPECT_EQ(engine::render::Camera::current(e), &mainView) << "the follow camera has the picture from the start";
    // The test hands the picture to the flight camera itself, but never hands it back: the return
    // to the main view after end() is what is being checked.
    flightView.makeCurrent();
    cut.play();
    for (int i = 0; i < 60; ++i) e.runFrame(1.0 / 60);
    EXPECT_EQ(engine::render::Camera::current(e), &flightView);
    cut.end();
    e.runFrame(1.0 / 60);
    EXPECT_EQ(engine::render::Camera::current(e), &mainView);
}

}  // namespace
