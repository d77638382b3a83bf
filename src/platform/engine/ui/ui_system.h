// UiSystem: lays out the canvases, sends pointer events to the elements under them and builds
// the draw list the renderer shows. Add it to the engine after the system that fills Input
// (the window backend), so its pointer events are in by the time they are dispatched.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/engine_system.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/ui/font.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_navigation.h"

namespace engine {
class Engine;
class Component;
}

namespace engine::ui {

class Canvas;
class Graphic;
class UiMeshBuilder;

class UiSystem : public EngineSystem, public UiDrawListSource {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    // --- pointers
    void pollInput(Input& input) override {
        dispatch(input.pointerEvents());
        navigate(input);
    }
    void dispatch(const std::vector<PointerEvent>& events);
    // The graphic hit first at a screen point (front to back), or null.
    Graphic* raycast(glm::vec2 screen);
    // Keys and the controller's D-pad on navigable canvases (see UiNavigation).
    void navigate(Input& input);
    UiNavigation& navigation() { return navigation_; }
    // Whether this pointer is down on a UI element (the game then leaves it alone).
    // A pointer held across a scene load keeps what it held if that survives (persistent UI).
    bool pointerOnUi(int pointerId) const;

    // --- drawing
    // The control with the keyboard or controller focus gets a frame round it, drawn over it and
    // its children and under whatever is in front of it: a lighter tint alone is lost on a white
    // slider handle or a pale button.
    glm::vec4 focusFrameColour{1.0f, 0.84f, 0.25f, 1.0f};
    float focusFrameWidth = 4.0f;   // canvas units
    float focusFrameMargin = 5.0f;  // canvas units between the control's rectangle and the frame
    const UiDrawList& buildDrawList(glm::ivec2 screenSize) override;
    const GlyphAtlas& glyphAtlas() const { return atlas_; }

    // One laid-out element, in draw order.
    struct Element {
        Graphic* graphic;
        ElementFrame frame;
        float canvasScale;
    };
    // The layout pass: every shown graphic of every canvas that is on, back to front.
    std::vector<Element> layout(glm::vec2 screenSize) const;

private:
    struct PointerState {
        Handle<Component> handler;  // what it went down on
        Handle<SceneObject> pressedObject;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    Component* handlerAt(glm::vec2 screen, const std::vector<Element>& elements, SceneObject** hitObject) const;
    void releaseStale();
    std::vector<UiNavigation::Target> navigationTargets(const std::vector<Element>& elements) const;
    void drawFocusFrame(UiMeshBuilder& out, const ElementFrame& frame) const;

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    UiNavigation navigation_;
    GlyphAtlas atlas_;
    UiDrawList list_;
    std::vector<std::shared_ptr<const UiTexture>> kept_;
};

}  // namespace engine::ui
