// The stop markers: the arrows' four-step pattern in game time and the coin's turn per frame
// under the time scale.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "stops/ParkingAnimScript.h"
#include "stops/RotateCoin.h"
#include "support/one_scene_engine.h"

namespace {

// Builds a scene with a three-piece arrow group and a coin, then steps it by frames or seconds and
// reads the result from the scene objects. The arrow pattern is read through the one piece that is
// hidden, the coin through its local rotation. Both tests change the engine's time scale midway to
// show what slows down or stops with it.
struct Markers : testsupport::OneSceneEngine {
    engine::SceneObject* arrows = nullptr;
    engine::SceneObject* coin = nullptr;
    Markers() {
        loadScene([this](engine::SceneObject& root) {
            arrows = &root.createChild("arrows");
            for (int i = 0; i < 3; ++i) arrows->createChild("piece");
            arrows->addComponent<game::ParkingAnimScript>();
            coin = &root.createChild("coin");
            coin->addComponent<game::RotateCoin>(2.0f);
        });
    }
    // Gives the index of the hidden piece, or -9 when none or several are hidden, a value that
    // matches no expected step.
    int gap() const {
        int hidden = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (!arrows->child(static_cast<size_t>(i)).activeSelf()) hidden = i, ++count;
        return count == 1 ? hidden : -9;
    }
};

TEST(StopMarkers, ThePatternRunsZeroOneTwoOneEveryHalfSecondAndHoldsWhilePaused) {
    Markers m;
    const int expected[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int step = 0; step < 8; ++step) {
        m.frames(1);
        EXPECT_EQ(m.gap(), expected[step]) << "step " << step;
        // One frame has already run for the reading, so the rest of the half second is run here
        // and each pass takes 0.5 s in total.
        m.seconds(0.5 - testsupport::kFrame);
    }
    Markers shown;
    shown.seconds(1.2);
    EXPECT_EQ(shown.gap(), 2) << "1.2 s: steps 1, 2 and 3 passed";
    shown.engine.time().timeScale = 0.0f;
    shown.seconds(3.0);
    EXPECT_EQ(shown.gap(), 2);
}

TEST(StopMarkers, TheCoinTurnsItsValueTimesTheTimeScaleEachFrameAboutItsOwnZ) {
    Markers m;
    m.frames(1);
    const glm::quat before = m.coin->localRotation();
    m.engine.time().timeScale = 0.5f;
    m.frames(10);
    // Multiplying by the inverse on the left gives the turn in the coin's own frame, so the axis
    // checked below is its local z.
    const glm::quat turned = glm::inverse(before) * m.coin->localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 10.0f, 1e-3f) << "2 degrees x 0.5, ten frames";
    // The absolute value accepts a turn in either direction.
    EXPECT_NEAR(std::abs(glm::axis(turned).z), 1.0f, 1e-4f);
    m.engine.time().timeScale = 0.0f;
    const glm::quat still = m.coin->localRotation();
    m.frames(10);
    EXPECT_EQ(m.coin->localRotation(), still);
}

}  // namespace
