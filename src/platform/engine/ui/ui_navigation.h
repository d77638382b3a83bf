// UiNavigation: menus without a pointer. On navigable canvases the arrow keys (a controller's D-pad
// arrives as them) move a focus to the nearest button or slider in that direction, Left and Right
// change a focused slider, and Return or Space (a controller's A) presses the focused button.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/handle.h"
#include "engine/input.h"

namespace engine {
class Component;
}

namespace engine::ui {

struct ElementFrame;
class Graphic;

class UiNavigation {
public:
    // A control that can take the focus, with its centre on the screen.
    struct Target {
        Component* control;   // a Button or a Slider
        Graphic* highlight;   // what shows the focus: the slider's handle (buttons light themselves)
        glm::vec2 centre;
    };

    // Call once a frame after the pointers; `targets` come from the frontmost navigable canvas.
    // True when a key pressed a button.
    bool update(const Input& input, const std::vector<Target>& targets);
    Component* focused() const { return focused_.get(); }
    void clear();
    // Lets go of a focused control that was hidden or switched off (cheap: call every frame).
    void dropIfUnusable();

    // Whether this frame's keys ask anything of the navigation (so the layout is only worked out then).
    static bool wanted(const Input& input);

    // The slider step for one key press, as a share of its range.
    static constexpr float kSliderStep = 0.1f;

private:
    void focus(const Target* t);
    // Both outlive a frame, and a scene load or a destroy may take their targets between two
    // frames: handles, which read null then, never pointers.
    Handle<Component> focused_;
    Handle<Graphic> highlighted_;
    glm::vec4 highlightTint_{1.0f};  // the highlighted graphic's own tint, given back on leaving
};

}  // namespace engine::ui
