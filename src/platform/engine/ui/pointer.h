// Pointer events as UI elements receive them, and the interface of the elements that take them.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left
    glm::vec2 pressPosition{0.0f};  // where this pointer went down
    glm::vec2 delta{0.0f};          // movement since this pointer's previous event
    SceneObject* pressed = nullptr; // the element this pointer went down on
};

// Implemented by components that answer pointers. A pointer's drag and release go to the element
// it went down on; a click follows a release over that same element.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void pointerDown(const PointerEventData& /*e*/) {}
    virtual void drag(const PointerEventData& /*e*/) {}
    virtual void pointerUp(const PointerEventData& /*e*/) {}
    virtual void click(const PointerEventData& /*e*/) {}
};

}  // namespace engine::ui
