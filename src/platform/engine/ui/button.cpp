// Button behaviour: press count per pointer, press look, tint, its three events.
#include "engine/ui/button.h"

#include "engine/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Button::awake() {
    if (!targetGraphic) targetGraphic = object().getComponent<Graphic>();
    refreshLook();
}

void Button::setInteractable(bool on) {
    // A press already under way still gets its release, so nothing stays held.
    interactable_ = on;
    refreshLook();
}

void Button::refreshLook() {
    if (!targetGraphic) targetGraphic = object().getComponent<Graphic>();
    if (!targetGraphic) return;
    targetGraphic->tint = !interactable_      ? disabledTint
                          : pressCount_ > 0 ? pressedTint
                          : focused_        ? focusedTint
                                            : glm::vec4(1.0f);
}

void Button::setFocused(bool on) {
    focused_ = on;
    refreshLook();
}

void Button::pointerDown(const PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    ++pressCount_;
    if (pressLook) object().setLocalScale(glm::vec3(pressScale));
    refreshLook();
    onPointerDown.raise(object());
}

// Also reaches a button that was hidden or switched off while held (the UI lets go for the
// pointer), so a handler never stays pressed.
void Button::pointerUp(const PointerEventData&) {
    if (pressCount_ == 0) return;  // the press was refused
    if (--pressCount_ == 0 && pressLook) object().setLocalScale(glm::vec3(1.0f));
    refreshLook();
    onPointerUp.raise(object());
}

void Button::click(const PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.raise(object());
}

void Button::simulateClick() {
    PointerEventData e;
    e.pressed = &object();
    pointerDown(e);
    pointerUp(e);
    click(e);
}

}  // namespace engine::ui
