// RectTransform: where a UI element sits inside its parent's rectangle, in canvas units, by
// anchors, pivot, anchored position and size delta. The object's own rotation and scale apply
// about the pivot (the press look, the steering wheel's turn, a pedal tipping about x).
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// A 2-D affine map p -> m * p + t (columns of m are the images of the unit axes).
struct Affine2 {
    glm::mat2 m{1.0f};
    glm::vec2 t{0.0f};
    glm::vec2 apply(glm::vec2 p) const { return m * p + t; }
    Affine2 operator*(const Affine2& o) const { return {m * o.m, m * o.t + t}; }
    float determinant() const { return glm::determinant(m); }
    // Squashes the plane to (nearly) a line: an element turned edge-on.
    bool flat() const {
        const float n = glm::max(glm::length(m[0]), glm::length(m[1]));
        const float d = determinant();
        return n <= 0.0f || (d < 0.0f ? -d : d) < 1e-4f * n * n;
    }
    // Only for a map that is not flat.
    Affine2 inverse() const {
        const glm::mat2 inv = glm::inverse(m);
        return {inv, -(inv * t)};
    }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};  // pivot from the anchor reference point, canvas units
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Pins the element to one anchor point with a fixed size: the common case for buttons.
    RectTransform& place(glm::vec2 anchor, glm::vec2 pivotPoint, glm::vec2 position, glm::vec2 size);
    // Stretches between two anchor points, inset by `insetMin` / `insetMax` (canvas units).
    RectTransform& stretch(glm::vec2 anchorLow = {0, 0}, glm::vec2 anchorHigh = {1, 1},
                           glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0});
    // Moves pivot and both anchors to one point and puts the pivot `position` from it.
    void setPivotAndAnchors(glm::vec2 point, glm::vec2 position);

    // --- where it lands, for the screen size the input reports
    // The rectangle in the element's own frame (origin at the pivot), canvas units.
    Rect rect() const;
    // Corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> worldCorners() const;
    // Screen pixels to the element's own frame; false when the element is turned edge-on.
    bool screenToLocal(glm::vec2 screen, glm::vec2& local) const;
    Canvas* canvas() const;
};

// --- layout arithmetic, shared by the layout pass, hit tests and RectTransform's queries

struct ElementFrame {
    Affine2 toScreen;  // element frame (origin at the pivot) to screen pixels
    Rect rect;         // the element's rectangle in its own frame
};

// The frame of a child inside `parent`. A child without a RectTransform fills its parent.
ElementFrame childFrame(const ElementFrame& parent, const SceneObject& child);
// The frame of the canvas's own object for a screen of `screenSize` pixels.
ElementFrame canvasFrame(const Canvas& canvas, glm::vec2 screenSize);
// The frame of any object under a canvas, walking up to it; false when no canvas holds it.
bool frameOf(const SceneObject& object, glm::vec2 screenSize, ElementFrame& out);

}  // namespace engine::ui
