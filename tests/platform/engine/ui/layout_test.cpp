// Where anchors, pivot, anchored position and size put a rectangle on the screen, and how the
// canvas scales to windows of other sizes.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "ui_fixture.h"

using engine::ui::Canvas;
using engine::ui::RectTransform;

namespace {

struct PlaceCase {
    const char* what;
    glm::ivec2 screen;
    float match;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 expectBottomLeft, expectTopRight;  // screen pixels
};

void expectNear(glm::vec2 got, glm::vec2 want, const char* what, const char* corner) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what << " " << corner;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what << " " << corner;
}

}  // namespace

TEST(RectLayout, AnchorsPivotAndPositionPlaceTheRectangle) {
    const PlaceCase cases[] = {
        {"bottom-left pedal", {1280, 720}, 0.5f, {0, 0}, {0, 0}, {0, 0}, {45, 38}, {120, 200}, {45, 38}, {165, 238}},
        {"bottom-right pedal", {1280, 720}, 0.5f, {1, 0}, {1, 0}, {1, 0}, {-191, 36}, {120, 200}, {969, 36}, {1089, 236}},
        {"centred", {1280, 720}, 0.5f, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {540, 310}, {740, 410}},
        {"top-right, pivot centre", {1280, 720}, 0.5f, {1, 1}, {1, 1}, {.5f, .5f}, {-60, -60}, {80, 80}, {1180, 620}, {1260, 700}},
        {"stretched with insets", {1280, 720}, 0.5f, {0, 0}, {1, 1}, {.5f, .5f}, {5, -10}, {-30, -40}, {20, 10}, {1270, 690}},
        {"top bar stretched across", {1280, 720}, 0.5f, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 640}, {1280, 720}},
        // Scaled windows: a window twice the reference in both directions doubles everything.
        {"2x window", {2560, 1440}, 0.5f, {0, 0}, {0, 0}, {0, 0}, {45, 38}, {120, 200}, {90, 76}, {330, 476}},
        // A wider phone matched on height keeps sizes and moves right-anchored controls right.
        {"wide, match height", {1920, 720}, 1.0f, {1, 0}, {1, 0}, {1, 0}, {-191, 36}, {120, 200}, {1609, 36}, {1729, 236}},
        {"wide, match width", {1920, 720}, 0.0f, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100}, {15, 15}, {165, 165}},
        // Halfway between width (x2) and height (x1) is the geometric mean, sqrt 2.
        {"wide, blended", {2560, 720}, 0.5f, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0},
         {141.421f, 141.421f}},
    };
    for (const PlaceCase& c : cases) {
        uitest::UiFixture f;
        f.engine.input().screenSize = c.screen;
        f.canvas->matchWidthOrHeight = c.match;
        auto& o = f.canvasObject->createChild("e");
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        const auto corners = rt.worldCorners();
        expectNear(corners[0], c.expectBottomLeft, c.what, "bottom left");
        expectNear(corners[2], c.expectTopRight, c.what, "top right");
    }
}

TEST(RectLayout, ChildrenSitInsideTheirParentAndTurnAndScaleAboutTheirPivot) {
    uitest::UiFixture f;
    auto& parent = f.element("panel", {0, 0}, {0, 0}, {100, 100}, {400, 300});
    auto& child = f.element("close", {1, 1}, {1, 1}, {-10, -10}, {50, 50}, &parent);
    auto* rt = child.getComponent<RectTransform>();
    EXPECT_EQ(rt->worldCorners()[2], glm::vec2(490, 390));

    // The press look: scaled to 0.8 about the pivot (its top-right corner here), which stays put.
    child.setLocalScale(glm::vec3(0.8f));
    auto c = rt->worldCorners();
    expectNear(c[2], {490, 390}, "scaled", "top right");
    expectNear(c[0], {450, 350}, "scaled", "bottom left");

    // Scaling the parent scales the child with it, about the parent's pivot.
    child.setLocalScale(glm::vec3(1.0f));
    parent.setLocalScale(glm::vec3(0.5f));
    expectNear(rt->worldCorners()[2], {295, 245}, "parent scaled", "top right");
    parent.setLocalScale(glm::vec3(1.0f));

    // A quarter turn clockwise (−90° about the screen's normal) about the pivot.
    auto& wheel = f.element("wheel", {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100});
    wheel.setLocalEulerDegrees({0, 0, -90});
    c = wheel.getComponent<RectTransform>()->worldCorners();
    // The bottom-left corner (−100, −50 from the centre) turns to (−50, +100).
    expectNear(c[0], {640 - 50, 360 + 100}, "turned", "bottom left");
    // Tipping about x, as a pressed pedal does, foreshortens it vertically.
    wheel.setLocalEulerDegrees({60, 0, 0});
    c = wheel.getComponent<RectTransform>()->worldCorners();
    EXPECT_NEAR(c[1].y - c[0].y, 100.0f * 0.5f, 0.01f);
}

TEST(RectLayout, PivotAndAnchorsMovedTogetherPlaceThePedalInEitherCorner) {
    uitest::UiFixture f;
    auto& pedal = f.element("Brake", {1, 0}, {1, 0}, {-191, 36}, {120, 200});
    auto* rt = pedal.getComponent<RectTransform>();
    rt->setPivotAndAnchors({0, 0}, {45, 38});
    EXPECT_EQ(rt->worldCorners()[0], glm::vec2(45, 38));
    rt->setPivotAndAnchors({1, 0}, {-191, 36});
    EXPECT_EQ(rt->worldCorners()[3], glm::vec2(1280 - 191, 36));
}

TEST(RectLayout, ScreenPointsMapIntoTheElementsFrame) {
    uitest::UiFixture f;
    f.engine.input().screenSize = {2560, 1440};  // scale 2
    auto& e = f.element("e", {0, 0}, {0, 0}, {100, 100}, {50, 50});
    glm::vec2 local;
    ASSERT_TRUE(e.getComponent<RectTransform>()->screenToLocal({250, 260}, local));
    EXPECT_NEAR(local.x, 25.0f, 1e-4f);
    EXPECT_NEAR(local.y, 30.0f, 1e-4f);
    // Turned edge-on there is no answer.
    e.setLocalEulerDegrees({90, 0, 0});
    EXPECT_FALSE(e.getComponent<RectTransform>()->screenToLocal({250, 260}, local));
}

// A notch's safe area and the canvas's own insets (a banner's strip): each edge keeps the wider of
// the two; a canvas that reaches under the notch keeps only its own.
TEST(RectLayout, TheCanvasKeepsClearOfTheSafeAreaAndItsOwnInsets) {
    struct Case {
        const char* what;
        glm::vec2 safeMin, safeMax, ownMin, ownMax;
        bool keepsClear;
        glm::vec2 expectBottomLeft, expectTopRight;  // of a child filling the canvas
    };
    const Case cases[] = {
        {"notch left and right", {44, 0}, {44, 0}, {0, 0}, {0, 0}, true, {44, 0}, {1236, 720}},
        {"banner wider than the notch's top", {0, 0}, {0, 20}, {0, 0}, {0, 90}, true, {0, 0}, {1280, 630}},
        {"notch and banner on different edges", {30, 10}, {0, 0}, {0, 0}, {0, 90}, true, {30, 10}, {1280, 630}},
        {"a canvas under the notch", {44, 0}, {44, 0}, {0, 0}, {0, 90}, false, {0, 0}, {1280, 630}},
    };
    for (const Case& c : cases) {
        uitest::UiFixture f;
        f.engine.input().safeInsetMin = c.safeMin;
        f.engine.input().safeInsetMax = c.safeMax;
        f.canvas->insetMin = c.ownMin;
        f.canvas->insetMax = c.ownMax;
        f.canvas->keepsClearOfNotches = c.keepsClear;
        auto& o = f.canvasObject->createChild("fill");
        o.addComponent<RectTransform>().stretch({});
        const auto corners = o.getComponent<RectTransform>()->worldCorners();
        expectNear(corners[0], c.expectBottomLeft, c.what, "bottom left");
        expectNear(corners[2], c.expectTopRight, c.what, "top right");
    }
}
