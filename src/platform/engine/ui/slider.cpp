// Slider value bookkeeping and pointer dragging along its track.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Keeps a number within a range and turns pointer positions into that number. The setters,
// setRange and dragging meet in set(), which clamps, stores, moves the fill and handle anchors
// and, if asked, raises the event last, so listeners find the visuals already in step. pointerDown
// comes before drag because it records the grab offset that moveTo subtracts from later positions.
float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    if (v == value_) {
        // The same value can belong elsewhere after setRange: 5 is halfway along 0..10 but a
        // quarter along 0..20, so the anchors move without an event.
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.raise(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }
void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::setRange(float minValue, float maxValue) {
    min_ = std::min(minValue, maxValue);
    max_ = std::max(minValue, maxValue);
    // Runs after both limits are stored, since clampValue reads them.
    setValue(value_);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0.0f;
        fillRect->anchorMax.x = n;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = n;
}

void Slider::moveTo(glm::vec2 screen) {
    const RectTransform* track = nullptr;
    if (handleRect && handleRect->object().parent())
        track = handleRect->object().parent()->getComponent<RectTransform>();
    if (!track) track = object().getComponent<RectTransform>();
    if (!track) return;
    glm::vec2 local;
    if (!track->screenToLocal(screen, local)) return;
    const Rect r = track->rect();
    if (r.size.x <= 0.0f) return;
    setNormalizedValue((local.x - grabOffset_ - r.min.x) / r.size.x);
}

void Slider::pointerDown(const PointerEventData& e) {
    if (!interactable || !isActiveAndEnabled()) return;
    grabOffset_ = 0.0f;
    // Taken by the handle: keep the finger where it is on it. Elsewhere: jump to the finger.
    if (handleRect && handleRect->object().parent()) {
        glm::vec2 onHandle, onTrack;
        const auto* track = handleRect->object().parent()->getComponent<RectTransform>();
        if (track && handleRect->screenToLocal(e.position, onHandle) && handleRect->rect().contains(onHandle) &&
            track->screenToLocal(e.position, onTrack)) {
            const Rect tr = track->rect();
            // On a track from -100 to 100 with the value halfway, the handle sits at 0. A press at
            // 7 stores 7, and moveTo gets (7 - 7 + 100) / 200 = 0.5, so the value stays put.
            grabOffset_ = onTrack.x - (tr.min.x + tr.size.x * normalizedValue());
        }
    }
    moveTo(e.position);
}

void Slider::drag(const PointerEventData& e) {
    if (!interactable || !isActiveAndEnabled()) return;
    moveTo(e.position);
}

}  // namespace engine::ui
