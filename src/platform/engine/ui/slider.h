// Slider: a value between a minimum and a maximum that a pointer drags along the slider's track.
// Its change event is raised on every change of the value, whoever makes it.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class RectTransform;

class Slider : public Component, public PointerHandler {
public:
    Event<float> onValueChanged;

    // The track's fill (its right edge follows the value) and handle (centred on it). The handle's
    // parent is the track a pointer moves along; without a handle, the slider's own rectangle.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    bool interactable = true;
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamps to minValue..maxValue; fires onValueChanged when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A range whose maximum is below its minimum is taken the other way round.
    void setRange(float minValue, float maxValue);

    void pointerDown(const PointerEventData& e) override;
    void drag(const PointerEventData& e) override;

protected:
    void awake() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    void moveTo(glm::vec2 screen);
    void updateVisuals();
    float clampValue(float v) const;
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float grabOffset_ = 0.0f;  // where on the handle it was taken, so it does not jump
};

}  // namespace engine::ui
