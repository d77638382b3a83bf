// The steering wheel's angle rules: clockwise positive on both halves, the limit with no dead
// travel, the zone round the centre, the spring back when let go, and a mouse dragging it.
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "controls/SteeringWheel.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRadius = 150.0f;

// A 360-unit wheel in the middle of a 1280 x 720 screen: its centre is at (640, 360) pixels.
struct Wheel : ::testing::Test {
    engine::Engine engine;
    engine::ui::UiSystem ui{engine};
    engine::SceneObject* image = nullptr;
    game::SteeringWheel* wheel = nullptr;

    void SetUp() override {
        engine.input().screenSize = {1280, 720};
        auto& canvasObject = engine.createObject("Canvas");
        canvasObject.addComponent<engine::ui::Canvas>();
        image = &canvasObject.createChild("wheel");
        auto& rect = image->addComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {360.0f, 360.0f};
        auto& graphic = image->addComponent<engine::ui::Image>();
        graphic.hitShape = engine::ui::HitShape::Ellipse;
        wheel = &engine.createObject("SteeringWheel").addComponent<game::SteeringWheel>();
        wheel->UI_Element = &graphic;
        engine.runFrame(kFrame);  // starts the wheel: it finds its centre and listens to the image
    }

    // A point on the circle, `degrees` clockwise from the top.
    static glm::vec2 onCircle(float degrees, float radius = kRadius) {
        const float r = glm::radians(degrees);
        return glm::vec2(640.0f, 360.0f) + radius * glm::vec2(std::sin(r), std::cos(r));
    }
    static engine::ui::PointerEventData at(glm::vec2 p) {
        engine::ui::PointerEventData e;
        e.position = p;
        return e;
    }
    void press(float degrees) { wheel->PressEvent(at(onCircle(degrees))); }
    void dragThrough(float from, float to, float step) {
        for (float d = from; step > 0 ? d <= to + 1e-3f : d >= to - 1e-3f; d += step)
            wheel->DragEvent(at(onCircle(d)));
    }
};

TEST_F(Wheel, FindsItsCentreOnTheScreen) {
    EXPECT_FLOAT_EQ(wheel->centerPoint.x, 640.0f);
    EXPECT_FLOAT_EQ(wheel->centerPoint.y, 360.0f);
    EXPECT_FLOAT_EQ(wheel->TouchAngle(wheel->centerPoint), 0.0f);
    EXPECT_NEAR(wheel->TouchAngle(onCircle(90)), 90.0f, 1e-3f);
    EXPECT_NEAR(wheel->TouchAngle(onCircle(-90)), 90.0f, 1e-3f);
    EXPECT_NEAR(wheel->TouchAngle(onCircle(180)), 180.0f, 1e-3f);
}

TEST_F(Wheel, ClockwiseIsPositiveOnBothHalves) {
    struct Case {
        const char* what;
        float from, to, step, expected;
    };
    const Case cases[] = {
        {"right half, top towards the side", 0, 30, 5, 30},
        {"right half, bottom towards the side", 170, 140, -5, -30},
        {"left half, side towards the top", -90, -60, 5, 30},
        {"left half, top towards the side", -5, -35, -5, -30},
    };
    for (const auto& c : cases) {
        wheel->wheelAngle = 0.0f;
        press(c.from);
        dragThrough(c.from + c.step, c.to, c.step);
        EXPECT_NEAR(wheel->GetAngle(), c.expected, 1e-3f) << c.what;
    }
}

TEST_F(Wheel, HalfATurnStopsAtTheLimitAndTurnsBackAtOnce) {
    // Down the right side to just short of the bottom (at the bottom itself the finger is on
    // neither side).
    press(0);
    dragThrough(5, 175, 5);
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 50.0f);
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 1.0f);
    // No dead travel: ten degrees back from anywhere past the limit is ten degrees off it.
    dragThrough(165, 165, -10);
    EXPECT_NEAR(wheel->GetAngle(), 40.0f, 1e-3f);
}

TEST_F(Wheel, TheZoneRoundTheCentreTurnsNothingButMovesTheReference) {
    press(0);
    wheel->DragEvent(at({650.0f, 365.0f}));  // 11 pixels out, at about 63 degrees
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 0.0f);
    wheel->DragEvent(at(onCircle(90)));
    const float fromInside = 90.0f - glm::degrees(std::acos(5.0f / std::sqrt(125.0f)));
    EXPECT_NEAR(wheel->GetAngle(), fromInside, 1e-3f);
}

TEST_F(Wheel, AReleaseIsALastDragThenTheWheelSpringsBackToExactlyNought) {
    press(0);
    dragThrough(10, 40, 10);
    wheel->ReleaseEvent(at(onCircle(50)));
    EXPECT_NEAR(wheel->GetAngle(), 50.0f, 1e-3f);
    EXPECT_FALSE(wheel->wheelBeingHeld);
    // 200 degrees a second: a quarter of a second, 15 frames.
    for (int i = 0; i < 14; ++i) engine.runFrame(kFrame);
    EXPECT_GT(wheel->GetAngle(), 0.0f);
    engine.runFrame(kFrame);
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
    engine.runFrame(kFrame);
    EXPECT_EQ(wheel->GetAngle(), 0.0f);
}

TEST_F(Wheel, HeldItStaysAndPausedItDoesNotSpringBack) {
    press(0);
    dragThrough(10, 30, 10);
    for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
    EXPECT_NEAR(wheel->GetAngle(), 30.0f, 1e-3f);
    wheel->ReleaseEvent(at(onCircle(30)));
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
    EXPECT_NEAR(wheel->GetAngle(), 30.0f, 1e-3f);
}

TEST_F(Wheel, TheImageTurnsClockwiseWithTheAngle) {
    press(0);
    dragThrough(10, 30, 10);
    engine.runFrame(kFrame);
    const glm::vec3 up = image->localRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.x, std::sin(glm::radians(30.0f)), 1e-4f);  // the top of the wheel moves right
    EXPECT_NEAR(up.y, std::cos(glm::radians(30.0f)), 1e-4f);
}

TEST_F(Wheel, AMouseDragsItThroughTheUiSystem) {
    ui.dispatch({{0, engine::PointerPhase::Press, onCircle(0)}});
    EXPECT_TRUE(wheel->wheelBeingHeld);
    for (float d = 10; d <= 40; d += 10) ui.dispatch({{0, engine::PointerPhase::Drag, onCircle(d)}});
    EXPECT_NEAR(wheel->GetAngle(), 40.0f, 1e-3f);
    ui.dispatch({{0, engine::PointerPhase::Release, onCircle(45)}});
    EXPECT_NEAR(wheel->GetAngle(), 45.0f, 1e-3f);
    EXPECT_FALSE(wheel->wheelBeingHeld);
}

TEST_F(Wheel, ItsCentreIsReadAgainWhenTheWindowChangesSize) {
    // The canvas keeps the wheel in its middle: a wider window moves the centre right.
    engine.input().screenSize = {1600, 720};
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(wheel->centerPoint.x, 800.0f);
    EXPECT_FLOAT_EQ(wheel->centerPoint.y, 360.0f);
    // A clockwise drag round the new centre turns it clockwise.
    const glm::vec2 centre(800.0f, 360.0f);
    auto around = [&](float degrees) {
        const float r = glm::radians(degrees);
        return at(centre + kRadius * glm::vec2(std::sin(r), std::cos(r)));
    };
    wheel->PressEvent(around(0));
    for (float d = 5; d <= 30; d += 5) wheel->DragEvent(around(d));
    EXPECT_NEAR(wheel->GetAngle(), 30.0f, 1e-3f);
}

}  // namespace
