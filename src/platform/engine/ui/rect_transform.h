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

// An element pinned to one point of its parent with a fixed size, read by name at the call:
//   place({.anchor = {1, 0}, .pivot = {1, 0}, .position = {-191, 36}, .size = {120, 200}})
// The pivot is the element's own point that sits `position` canvas units from the anchor.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

// An element stretched between two anchor points of its parent, its edges moved in by the insets
// (canvas units; a negative inset reaches out). The default fills the parent.
struct Stretch {
    glm::vec2 anchorMin{0.0f, 0.0f};
    glm::vec2 anchorMax{1.0f, 1.0f};
    glm::vec2 insetMin{0.0f};  // left and bottom
    glm::vec2 insetMax{0.0f};  // right and top
};

// Anchor points by name, for Place and Stretch.
namespace anchors {
inline constexpr glm::vec2 bottomLeft{0.0f, 0.0f}, bottomCentre{0.5f, 0.0f}, bottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 middleLeft{0.0f, 0.5f}, centre{0.5f, 0.5f}, middleRight{1.0f, 0.5f};
inline constexpr glm::vec2 topLeft{0.0f, 1.0f}, topCentre{0.5f, 1.0f}, topRight{1.0f, 1.0f};
}  // namespace anchors

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};  // pivot from the anchor reference point, canvas units
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Pins the element to one anchor point with a fixed size: the common case for buttons.
    RectTransform& place(const Place& place);
    // Stretches between two anchor points; with no argument, fills the parent.
    RectTransform& stretch(const Stretch& stretch = {});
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
