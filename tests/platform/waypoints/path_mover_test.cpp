// PathMover: travel speed along the path measured from the object's real movement, speed changes,
// the time scale, facing and cars sharing one loop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/engine.h"
#include "support/frame_hook.h"
#include "support/one_scene_engine.h"
#include "waypoints/path_mover.h"

using engine::Engine;
using engine::SceneObject;
using engine::waypoints::Path;
using engine::waypoints::PathMover;

namespace {
using testsupport::kFrame;

std::shared_ptr<const Path> circlePath(float radius, int count) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(count);
        points.emplace_back(radius * std::cos(a), 0.5f, radius * std::sin(a));
    }
    return std::make_shared<const Path>(points);
}

// One car on a loop and, built after it, a hook standing in for the traffic code writing a speed.
struct MoverScene : testsupport::OneSceneEngine {
    std::shared_ptr<const Path> path = circlePath(30.0f, 10);
    PathMover* mover = nullptr;
    testsupport::FrameHook* hook = nullptr;  // built after the mover, so its update runs after the mover's

    explicit MoverScene(float speed, float start = 0.0f) {
        loadScene([&, speed, start](SceneObject& root) {
            mover = &root.createChild("car").addComponent<PathMover>();
            mover->setPath(path, start);
            mover->agent().speed = speed;
            hook = &root.createChild("traffic").addComponent<testsupport::FrameHook>();
        });
    }
    glm::vec3 where() const { return mover->object().position(); }
    // Runs frames and sums the distance the object really covered, frame by frame.
    double runMeasured(int frames) {
        double covered = 0.0;
        for (int i = 0; i < frames; ++i) {
            const glm::vec3 before = where();
            engine.runFrame(kFrame);
            covered += glm::distance(before, where());
        }
        return covered;
    }
};

}  // namespace

TEST(PathMover, StandsAtItsStartPlaceAtSpeedZero) {
    MoverScene s(0.0f, 12.0f);
    const glm::vec3 start = s.where();
    EXPECT_NEAR(glm::distance(start, s.path->at(12.0).position), 0.0f, 1e-5f);
    EXPECT_EQ(s.runMeasured(120), 0.0);
    EXPECT_EQ(s.where(), start);
}

TEST(PathMover, CoversItsSpeedInUnitsPerSecondAlongThePath) {
    for (float speed : {5.0f, 8.0f, 17.5f}) {
        SCOPED_TRACE(speed);
        // Start just before point 0 so that the second of travel crosses the loop's seam.
        MoverScene s(speed, 188.0f);
        ASSERT_LT(188.0f, s.path->length());
        const double startDistance = s.mover->distance();
        // Frame by frame, not only on average: a mover that sped up and slowed down would pass a
        // one-second total.
        for (int i = 0; i < 60; ++i) EXPECT_NEAR(s.runMeasured(1), speed * kFrame, 1e-4 * speed * kFrame);
        EXPECT_NEAR(s.path->wrap(s.mover->distance() - startDistance), speed, 1e-5 * speed);
        EXPECT_NEAR(glm::distance(s.where(), s.path->at(s.mover->distance()).position), 0.0f, 1e-4f);
    }
}

TEST(PathMover, SpeedChangesApplyToTheFrameTheyAreWrittenIn) {
    MoverScene s(5.0f);
    int frame = 0;
    s.hook->onUpdate = [&] {
        ++frame;
        if (frame == 31) s.mover->changeSpeed(0.0f);
        if (frame == 41) s.mover->agent().speed = 10.0f;
    };
    EXPECT_NEAR(s.runMeasured(30), 5.0 * 30 * kFrame, 1e-4);
    EXPECT_EQ(s.runMeasured(1), 0.0);  // frame 31: stopped where it was
    EXPECT_EQ(s.runMeasured(9), 0.0);
    EXPECT_NEAR(s.runMeasured(1), 10.0 * kFrame, 1e-5);  // frame 41: the new speed at once
}

TEST(PathMover, MovesInScaledTime) {
    MoverScene s(5.0f);
    s.engine.runFrame(kFrame);
    s.engine.time().timeScale = 0.0f;
    EXPECT_EQ(s.runMeasured(60), 0.0);
    s.engine.time().timeScale = 0.5f;
    EXPECT_NEAR(s.runMeasured(60), 2.5, 1e-4);
}

TEST(PathMover, FacesTheWayThePathRuns) {
    MoverScene s(6.0f, 3.0f);
    for (int i = 0; i < 8; ++i) {
        for (int f = 0; f < 23; ++f) s.engine.runFrame(kFrame);
        const SceneObject& car = s.mover->object();
        const glm::vec3 p = car.position();
        // On a counter-clockwise (seen from below) circle the way ahead is square to the radius.
        const glm::vec3 ahead = glm::normalize(glm::vec3(-p.z, 0.0f, p.x));
        EXPECT_GT(glm::dot(car.forward(), ahead), 0.999f) << "stop " << i;
        EXPECT_NEAR(glm::dot(car.up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    }
}

TEST(PathMover, CarsOnOneLoopKeepTheirSpacing) {
    Engine engine;
    auto path = circlePath(25.0f, 8);
    PathMover *a = nullptr, *b = nullptr;
    engine.setSceneTable({[&](SceneObject& root) {
        a = &root.createChild("a").addComponent<PathMover>();
        b = &root.createChild("b").addComponent<PathMover>();
        a->setPath(path, 0.0f);
        b->setPath(path, 0.5f * path->length());
        a->agent().speed = b->agent().speed = 8.0f;
    }});
    engine.loadScene(0);
    for (int f = 0; f < 1000; ++f) engine.runFrame(kFrame);
    EXPECT_NEAR(path->wrap(b->distance() - a->distance()), 0.5 * path->length(), 1e-3);
    // Half a loop apart on a circle is opposite ends of a diameter.
    EXPECT_NEAR(glm::distance(a->object().position(), b->object().position()), 50.0f, 0.3f);
}

TEST(PathMover, AHoldScalesTheTravelAndLeavesTheAgentsSpeedAlone) {
    MoverScene s(8.0f);
    struct Case {
        float hold, applied;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{-2.0f, 0.0f}, Case{3.0f, 1.0f}}) {
        SCOPED_TRACE(c.hold);
        s.mover->setHold(c.hold);
        EXPECT_NEAR(s.runMeasured(30), 8.0 * c.applied * 30 * kFrame, 1e-4);
        EXPECT_EQ(s.mover->agent().speed, 8.0f);
    }
    // A speed written while held is the agent's own; the hold applies on top of it.
    s.mover->setHold(0.25f);
    s.mover->changeSpeed(4.0f);
    EXPECT_NEAR(s.runMeasured(60), 1.0, 1e-4);
    s.mover->setHold(1.0f);
    EXPECT_NEAR(s.runMeasured(60), 4.0, 1e-4);
}
