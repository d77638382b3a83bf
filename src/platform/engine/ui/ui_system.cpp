// Layout, hit testing and pointer dispatch across canvases, and the per-frame draw list.
#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace engine::ui {
namespace {

PointerHandler* asHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

bool within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

void layoutSubtree(const SceneObject& o, const ElementFrame& frame, float scale, glm::vec2 screen,
                   std::vector<UiSystem::Element>& out) {
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled()) out.push_back({g, frame, scale});
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject& child = o.child(i);
        if (!child.activeSelf()) continue;
        // A canvas inside a canvas starts over from the screen.
        if (const auto* inner = child.getComponent<Canvas>(); inner && inner->enabled()) {
            layoutSubtree(child, canvasFrame(*inner, screen), inner->scaleFactorFor(screen), screen, out);
            continue;
        }
        layoutSubtree(child, childFrame(frame, child), scale, screen, out);
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), atlas_(1024) {}
UiSystem::~UiSystem() = default;

std::vector<UiSystem::Element> UiSystem::layout(glm::vec2 screen) const {
    std::vector<Element> out;
    for (Canvas* c : Canvas::rootCanvases(engine_)) {
        if (!c->object().activeInHierarchy()) continue;
        layoutSubtree(c->object(), canvasFrame(*c, screen), c->scaleFactorFor(screen), screen, out);
    }
    return out;
}

Component* UiSystem::handlerAt(glm::vec2 screen, const std::vector<Element>& elements, SceneObject** hitObject) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const Graphic& g = *it->graphic;
        if (!g.raycastTarget || !g.isActiveAndEnabled()) continue;
        const Affine2& a = it->frame.toScreen;
        if (a.flat()) continue;  // turned edge-on
        if (!g.hits(it->frame.rect, a.inverse().apply(screen))) continue;
        if (hitObject) *hitObject = &g.object();
        // The front-most target takes the event, answered by it or by its nearest ancestor that
        // answers pointers; a target with no such ancestor swallows it.
        for (SceneObject* o = &g.object(); o; o = o->parent())
            for (const auto& c : o->components())
                if (asHandler(c.get()) && c->isActiveAndEnabled()) return c.get();
        return nullptr;
    }
    return nullptr;
}

Graphic* UiSystem::raycast(glm::vec2 screen) {
    const auto elements = layout(glm::vec2(engine_.input().screenSize));
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const Graphic& g = *it->graphic;
        if (!g.raycastTarget || !g.isActiveAndEnabled()) continue;
        const Affine2& a = it->frame.toScreen;
        if (a.flat()) continue;
        if (g.hits(it->frame.rect, a.inverse().apply(screen))) return it->graphic;
    }
    return nullptr;
}

bool UiSystem::pointerOnUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.handler;
}

void UiSystem::releaseStale() {
    // An element hidden or switched off while a pointer holds it gets its release now, with the
    // pointer's last position: a pedal hidden under a finger must not stay pressed.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        Component* h = it->second.handler.get();
        if (h && !h->isActiveAndEnabled()) {
            PointerEventData e;
            e.pointerId = it->first;
            e.position = it->second.lastPosition;
            e.pressPosition = it->second.pressPosition;
            e.pressed = it->second.pressedObject.get();
            it = pointers_.erase(it);
            asHandler(h)->pointerUp(e);
            continue;
        }
        ++it;
    }
}

void UiSystem::navigate(Input& input) {
    if (!UiNavigation::wanted(input)) {
        navigation_.dropIfUnusable();
        return;
    }
    if (navigation_.update(input, navigationTargets(layout(glm::vec2(input.screenSize))))) {
        // The key that pressed a button was meant for it alone: Return also resets the bus, and
        // Space is the handbrake.
        input.takeKey(Key::Return);
        input.takeKey(Key::Space);
    }
}

std::vector<UiNavigation::Target> UiSystem::navigationTargets(const std::vector<Element>& elements) const {
    // Every button and slider drawn on a navigable canvas; only the frontmost such canvas counts,
    // so a dialog on top keeps the focus to itself.
    struct Found {
        UiNavigation::Target target;
        const Canvas* canvas;
    };
    std::vector<Found> found;
    for (const Element& e : elements) {
        SceneObject& o = e.graphic->object();
        const Canvas* canvas = o.getComponentInParent<Canvas>();
        if (!canvas || !canvas->navigable) continue;
        Component* control = o.getComponent<Button>();
        Graphic* highlight = nullptr;
        if (!control) {
            auto* slider = o.getComponentInParent<Slider>();
            if (!slider) continue;
            control = slider;
            if (slider->handleRect) highlight = slider->handleRect->object().getComponent<Graphic>();
        }
        bool seen = false;
        for (const Found& f : found) seen = seen || f.target.control == control;
        if (seen) continue;  // a slider's track comes first; its fill and handle add nothing
        found.push_back({{control, highlight, e.frame.toScreen.apply(e.frame.rect.center())}, canvas});
    }
    std::vector<UiNavigation::Target> out;
    if (found.empty()) return out;
    const Canvas* front = found.back().canvas;
    for (const Found& f : found)
        if (f.canvas == front) out.push_back(f.target);
    return out;
}

void UiSystem::dispatch(const std::vector<PointerEvent>& events) {
    releaseStale();
    if (events.empty()) return;
    const glm::vec2 screen(engine_.input().screenSize);
    std::vector<Element> elements = layout(screen);
    for (const PointerEvent& ev : events) {
        PointerEventData e;
        e.pointerId = ev.pointerId;
        e.position = ev.position;
        switch (ev.phase) {
            case PointerPhase::Press: {
                // A second press without a release between (a window that lost the mouse): let
                // go of what the first one held, so it does not stay pressed.
                if (auto old = pointers_.find(ev.pointerId); old != pointers_.end()) {
                    PointerState prev = old->second;
                    pointers_.erase(old);
                    if (Component* oh = prev.handler.get()) {
                        PointerEventData up;
                        up.pointerId = ev.pointerId;
                        up.position = prev.lastPosition;
                        up.pressPosition = prev.pressPosition;
                        up.pressed = prev.pressedObject.get();
                        asHandler(oh)->pointerUp(up);
                    }
                    elements = layout(screen);
                }
                SceneObject* hit = nullptr;
                Component* h = handlerAt(ev.position, elements, &hit);
                PointerState& st = pointers_[ev.pointerId];
                st = PointerState{};
                st.pressPosition = st.lastPosition = ev.position;
                if (!h) break;
                st.handler = Handle<Component>(h);
                st.pressedObject = Handle<SceneObject>(&h->object());
                e.pressPosition = ev.position;
                e.pressed = &h->object();
                asHandler(h)->pointerDown(e);
                break;
            }
            case PointerPhase::Drag: {
                auto it = pointers_.find(ev.pointerId);
                if (it == pointers_.end()) break;
                PointerState& st = it->second;
                e.pressPosition = st.pressPosition;
                e.delta = ev.position - st.lastPosition;
                st.lastPosition = ev.position;
                Component* h = st.handler.get();
                if (!h) break;
                e.pressed = st.pressedObject.get();
                asHandler(h)->drag(e);
                break;
            }
            case PointerPhase::Release: {
                auto it = pointers_.find(ev.pointerId);
                if (it == pointers_.end()) break;
                PointerState st = it->second;
                pointers_.erase(it);
                Component* h = st.handler.get();
                if (!h) break;
                e.pressPosition = st.pressPosition;
                e.delta = ev.position - st.lastPosition;
                e.pressed = st.pressedObject.get();
                asHandler(h)->pointerUp(e);
                // A click when the pointer comes up over the element it went down on. The up
                // handler may have changed the scene, so look again.
                elements = layout(screen);
                if (st.handler.get() == h && handlerAt(ev.position, elements, nullptr) == h) asHandler(h)->click(e);
                break;
            }
        }
    }
}

void UiSystem::drawFocusFrame(UiMeshBuilder& out, const ElementFrame& frame) const {
    // Four bars round the rectangle, in its own frame so that they follow a press look or a turn.
    const Rect& r = frame.rect;
    const glm::vec2 in0 = r.min - glm::vec2(focusFrameMargin), in1 = r.max() + glm::vec2(focusFrameMargin);
    const glm::vec2 out0 = in0 - glm::vec2(focusFrameWidth), out1 = in1 + glm::vec2(focusFrameWidth);
    const glm::vec2 bars[4][2] = {{out0, {out1.x, in0.y}},
                                  {{out0.x, in1.y}, out1},
                                  {{out0.x, in0.y}, {in0.x, in1.y}},
                                  {{in1.x, in0.y}, {out1.x, in1.y}}};
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& b : bars) {
        const glm::vec2 pos[4] = {frame.toScreen.apply(b[0]), frame.toScreen.apply({b[0].x, b[1].y}),
                                  frame.toScreen.apply(b[1]), frame.toScreen.apply({b[1].x, b[0].y})};
        out.quad(kNoTexture, pos, uv, focusFrameColour);
    }
}

const UiDrawList& UiSystem::buildDrawList(glm::ivec2 size) {
    const glm::vec2 screen(size);
    for (int attempt = 0; attempt < 4; ++attempt) {
        list_.screenSize = size;
        list_.vertices.clear();
        list_.indices.clear();
        list_.commands.clear();
        list_.textures.clear();
        list_.covers.clear();
        kept_.clear();
        // The atlas first: glyphs are the most common texture.
        list_.textures.push_back(&atlas_.texture());
        UiMeshBuilder builder(list_, kept_);
        DrawContext ctx;
        ctx.glyphs = &atlas_;
        const std::vector<Element> elements = layout(screen);
        // The focused control's own rectangle, and the last element drawn inside it.
        const Component* focused = navigation_.focused();
        const ElementFrame* focusFrame = nullptr;
        size_t focusAfter = elements.size();
        for (size_t i = 0; focused && i < elements.size(); ++i) {
            const SceneObject& o = elements[i].graphic->object();
            if (!within(&o, focused->object())) continue;
            if (!focusFrame && &o == &focused->object()) focusFrame = &elements[i].frame;
            focusAfter = i;
        }
        for (size_t i = 0; i < elements.size(); ++i) {
            const Element& el = elements[i];
            ctx.canvasScale = el.canvasScale;
            el.graphic->populate(builder, el.frame, ctx);
            if (i == focusAfter && focusFrame) drawFocusFrame(builder, *focusFrame);
        }
        if (!atlas_.full()) break;
        // Out of glyph space: start afresh with only what this frame shows, and if that alone
        // does not fit, with a larger atlas.
        if (attempt == 0) atlas_.clear();
        else atlas_.grow();
    }
    return list_;
}

}  // namespace engine::ui
