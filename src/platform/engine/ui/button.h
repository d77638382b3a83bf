// Button: raises pointer down, pointer up and click as events that pass the button's scene object.
// While pressed it shows the press look (scaled to 0.8) and darkens.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/pointer.h"

namespace engine::ui {

class Graphic;

class Button : public Component, public PointerHandler {
public:
    // Handlers take the button's object: `owner.listen(button.onClick, [](SceneObject& b) {...})`.
    Event<SceneObject&> onPointerDown;
    Event<SceneObject&> onPointerUp;
    Event<SceneObject&> onClick;

    // A button that is not interactable still blocks pointers but answers none.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Scale to pressScale on all three axes while pressed, back to 1 on release.
    bool pressLook = true;
    float pressScale = 0.8f;
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.5f};
    glm::vec4 focusedTint{1.22f, 1.22f, 1.22f, 1.0f};  // chosen with keys or a controller
    // The graphic tinted; by default the first graphic on the button's own object.
    Graphic* targetGraphic = nullptr;

    bool pressed() const { return pressCount_ > 0; }
    // Keyboard and controller focus (UiNavigation sets it): brightens the button.
    bool focused() const { return focused_; }
    void setFocused(bool on);

    // As a pointer would, for the autopilot and tests: down, up and click in one go.
    void simulateClick();

    void pointerDown(const PointerEventData& e) override;
    void pointerUp(const PointerEventData& e) override;
    void click(const PointerEventData& e) override;

protected:
    void awake() override;

private:
    void refreshLook();
    bool interactable_ = true;
    bool focused_ = false;
    int pressCount_ = 0;
};

}  // namespace engine::ui
