// Layout arithmetic: anchors, pivot and size delta inside the parent's rectangle, then the
// object's rotation and scale about the pivot, seen straight on (depth is dropped).
#include "engine/ui/rect_transform.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {
// Rotation and scale of the object as seen on the screen plane: a turn about z stays a turn, a
// tilt about x foreshortens (a pedal pressed down looks shorter).
glm::mat2 screenLinear(const SceneObject& o) {
    const glm::mat3 r = glm::mat3_cast(o.localRotation());
    const glm::vec3 s = o.localScale();
    // The columns are where the object's x and y axes land. Tilted 60 degrees about x, the y axis
    // keeps cos 60 = 0.5 of its length on screen, so the element looks half as tall.
    const glm::vec3 ax = r[0] * s.x;
    const glm::vec3 ay = r[1] * s.y;
    return glm::mat2(glm::vec2(ax.x, ax.y), glm::vec2(ay.x, ay.y));
}
}  // namespace

RectTransform& RectTransform::place(const Place& p) {
    // With both anchors on one point the parent's size drops out of childFrame, and sizeDelta is
    // the whole size.
    anchorMin = anchorMax = p.anchor;
    pivot = p.pivot;
    anchoredPosition = p.position;
    sizeDelta = p.size;
    return *this;
}

RectTransform& RectTransform::stretch(const Stretch& s) {
    anchorMin = s.anchorMin;
    anchorMax = s.anchorMax;
    pivot = {0.5f, 0.5f};
    // Left/bottom inset moves the min edge in, right/top inset the max edge.
    sizeDelta = -(s.insetMin + s.insetMax);
    // The centred pivot shifts by half the difference of the insets. With 10 on the left and 30 on
    // the right of a 200 wide parent, sizeDelta is -40 and the shift -10: 160 wide, from 10 to
    // 170.
    anchoredPosition = (s.insetMin - s.insetMax) * 0.5f;
    return *this;
}

// Leaves sizeDelta alone, so an element that was stretched changes size here, as its anchors no
// longer span the parent.
void RectTransform::setPivotAndAnchors(glm::vec2 point, glm::vec2 position) {
    pivot = anchorMin = anchorMax = point;
    anchoredPosition = position;
}

ElementFrame canvasFrame(const Canvas& canvas, glm::vec2 screenSize) {
    const float k = canvas.scaleFactorFor(screenSize);
    ElementFrame f;
    f.toScreen.m = glm::mat2(k);
    // Both margins are in screen pixels, so they come off before the division by the scale. A 1920
    // by 1080 screen at scale 2 with 100 clear at the bottom leaves 960 by 490 units, starting at
    // pixel (0, 100).
    const glm::vec2 clearMin = canvas.clearMin(), clearMax = canvas.clearMax();
    f.toScreen.t = clearMin;
    f.rect = {{0.0f, 0.0f}, glm::max(screenSize - clearMin - clearMax, glm::vec2(0.0f)) / k};
    return f;
}

ElementFrame childFrame(const ElementFrame& parent, const SceneObject& child) {
    // These defaults make a child without a RectTransform fill its parent, turning about its
    // centre.
    glm::vec2 aMin{0.0f}, aMax{1.0f}, pv{0.5f}, pos{0.0f}, delta{0.0f};
    if (const auto* rt = child.getComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pv = rt->pivot;
        pos = rt->anchoredPosition;
        delta = rt->sizeDelta;
    }
    const Rect& pr = parent.rect;
    const glm::vec2 size = pr.size * (aMax - aMin) + delta;
    // The pivot's share of the way between the anchors. For a parent from -200 to 200, anchors and
    // pivot at 1, position -20 and size 120, the reference is 200, the pivot lands at 180 and the
    // element spans 60 to 180.
    const glm::vec2 anchorRef = pr.min + pr.size * (aMin + (aMax - aMin) * pv);
    Affine2 local{screenLinear(child), anchorRef + pos};
    ElementFrame f;
    // The child's own map applies first, then the parent's, so a parent's turn and scale carry
    // down to everything under it.
    f.toScreen = parent.toScreen * local;
    f.rect = {-pv * size, size};
    return f;
}

// Recurses upwards and stops at the nearest canvas, the object's own included, then builds the
// frames on the way back down. `out` is left untouched on failure.
bool frameOf(const SceneObject& object, glm::vec2 screenSize, ElementFrame& out) {
    if (const auto* c = object.getComponent<Canvas>()) {
        out = canvasFrame(*c, screenSize);
        return true;
    }
    const SceneObject* parent = object.parent();
    if (!parent) return false;
    ElementFrame pf;
    if (!frameOf(*parent, screenSize, pf)) return false;
    out = childFrame(pf, object);
    return true;
}

Rect RectTransform::rect() const {
    ElementFrame f;
    if (frameOf(object(), canvas() ? canvas()->screenSize() : glm::vec2(0.0f), f)) return f.rect;
    // With no canvas there is no parent size to measure, so sizeDelta stands in for the size, as
    // if the anchors coincided.
    return {-pivot * sizeDelta, sizeDelta};
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
    ElementFrame f;
    const Canvas* c = canvas();
    // On this fallback toScreen is still the identity, so the corners come back in canvas units
    // around the pivot.
    if (!c || !frameOf(object(), c->screenSize(), f)) f.rect = {-pivot * sizeDelta, sizeDelta};
    const Rect& r = f.rect;
    return {f.toScreen.apply(r.min), f.toScreen.apply({r.min.x, r.max().y}), f.toScreen.apply(r.max()),
            f.toScreen.apply({r.max().x, r.min.y})};
}

bool RectTransform::screenToLocal(glm::vec2 screen, glm::vec2& local) const {
    ElementFrame f;
    const Canvas* c = canvas();
    if (!c || !frameOf(object(), c->screenSize(), f)) return false;
    // A flat map has no usable inverse. `local` keeps its old value whenever this returns false.
    if (f.toScreen.flat()) return false;
    local = f.toScreen.inverse().apply(screen);
    return true;
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(); }

}  // namespace engine::ui
