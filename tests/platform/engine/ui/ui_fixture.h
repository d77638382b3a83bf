// A small UI world for tests: an engine, one canvas at 1280 x 720 and a UI system, with helpers
// to add elements and send pointer events.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace uitest {

struct UiFixture {
    engine::Engine engine;
    engine::ui::UiSystem ui{engine};
    engine::SceneObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    UiFixture() {
        engine.input().screenSize = {1280, 720};
        canvasObject = &engine.createObject("Canvas");
        canvas = &canvasObject->addComponent<engine::ui::Canvas>();
    }

    // An element under `parent` (the canvas by default) pinned at one anchor.
    engine::SceneObject& element(const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                                 glm::vec2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = (parent ? *parent : *canvasObject).createChild(name);
        o.addComponent<engine::ui::RectTransform>().place({.anchor = anchor, .pivot = pivot, .position = pos, .size = size});
        return o;
    }
    engine::ui::Image& image(const std::string& name, glm::vec2 centre, glm::vec2 size,
                             engine::SceneObject* parent = nullptr) {
        return element(name, {0, 0}, {0.5f, 0.5f}, centre, size, parent).addComponent<engine::ui::Image>();
    }
    engine::ui::Button& button(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        auto& img = image(name, centre, size);
        return img.object().addComponent<engine::ui::Button>();
    }

    void send(int id, engine::PointerPhase phase, glm::vec2 pos) { ui.dispatch({{id, phase, pos}}); }
    void press(int id, glm::vec2 p) { send(id, engine::PointerPhase::Press, p); }
    void drag(int id, glm::vec2 p) { send(id, engine::PointerPhase::Drag, p); }
    void release(int id, glm::vec2 p) { send(id, engine::PointerPhase::Release, p); }
};

}  // namespace uitest
