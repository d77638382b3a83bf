// Builders for the game's UI pieces.
#include "content/ui_kit.h"

#include "engine/ui/rect_transform.h"

namespace game::content::ui {
using engine::SceneObject;
namespace eu = engine::ui;

eu::Canvas& canvas(SceneObject& parent, const std::string& name, int sortOrder) {
    SceneObject& o = parent.createChild(name);
    auto& c = o.addComponent<eu::Canvas>();
    c.referenceResolution = {1280.0f, 720.0f};
    c.matchWidthOrHeight = 1.0f;
    c.sortOrder = sortOrder;
    return c;
}

SceneObject& element(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                     glm::vec2 position, glm::vec2 size) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<eu::RectTransform>().place(anchor, pivot, position, size);
    return o;
}

SceneObject& element(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    return element(parent, name, anchor, anchor, position, size);
}

SceneObject& filler(SceneObject& parent, const std::string& name, float inset) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<eu::RectTransform>().stretch({0, 0}, {1, 1}, glm::vec2(inset), glm::vec2(inset));
    return o;
}

eu::Image& panel(SceneObject& object, glm::vec4 colour, float radius, bool takesPresses) {
    auto& img = object.addComponent<eu::Image>();
    img.sprite = eu::roundedRectSprite(radius * 2.0f, 2.0f);
    img.type = eu::Image::Type::Sliced;
    img.colour = colour;
    img.raycastTarget = takesPresses;
    return img;
}

eu::Text& label(SceneObject& parent, const std::string& name, const std::string& text, float size,
                eu::TextAnchor align, bool bold, glm::vec4 colour) {
    SceneObject& o = filler(parent, name);
    auto& t = o.addComponent<eu::Text>();
    t.setText(text);
    t.fontSize = size;
    t.alignment = align;
    t.font = bold ? eu::FontStyle::Bold : eu::FontStyle::Regular;
    t.colour = colour;
    t.shadowColour = colours::shadow;
    t.shadowOffset = {0.0f, -std::max(1.5f, size * 0.06f)};
    t.bestFit = true;  // a long translation shrinks rather than spilling out
    t.minSize = size * 0.6f;
    return t;
}

eu::Button& button(SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                   glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    SceneObject& o = element(parent, name, anchor, {0.5f, 0.5f}, position, size);
    panel(o, colour, std::min(size.y * 0.3f, 28.0f));
    auto& b = o.addComponent<eu::Button>();
    label(o, "label", text, std::min(34.0f, size.y * 0.42f), eu::TextAnchor::MiddleCenter, true);
    return b;
}

eu::Button& roundButton(SceneObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                        glm::vec2 position, float diameter, glm::vec4 colour) {
    SceneObject& o = element(parent, name, anchor, {0.5f, 0.5f}, position, {diameter, diameter});
    auto& img = o.addComponent<eu::Image>();
    img.sprite = eu::discSprite(256);
    img.colour = colour;
    img.hitShape = eu::HitShape::Ellipse;
    auto& b = o.addComponent<eu::Button>();
    if (!text.empty()) label(o, "label", text, diameter * 0.22f, eu::TextAnchor::MiddleCenter, true);
    return b;
}

eu::Slider& slider(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float width,
                   glm::vec4 fill) {
    // The slider's rectangle is tall so that a thumb finds it; the track is thin inside it.
    SceneObject& o = element(parent, name, anchor, {0.5f, 0.5f}, position, {width, 64.0f});
    auto& hitArea = o.addComponent<eu::Image>();
    hitArea.colour = {0, 0, 0, 0};  // invisible, but it takes the presses along the whole track
    SceneObject& track = o.createChild("track");
    track.addComponent<eu::RectTransform>().stretch({0.0f, 0.5f}, {1.0f, 0.5f}, {22.0f, 0.0f}, {22.0f, 0.0f});
    track.getComponent<eu::RectTransform>()->sizeDelta.y = 14.0f;
    panel(track, {1, 1, 1, 0.28f}, 7.0f, false);
    SceneObject& fillObject = filler(track, "fill");
    panel(fillObject, fill, 7.0f, false);
    SceneObject& handle = element(track, "handle", {0.0f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48});
    auto& knob = handle.addComponent<eu::Image>();
    knob.sprite = eu::discSprite(128);
    auto& s = o.addComponent<eu::Slider>();
    s.fillRect = fillObject.getComponent<eu::RectTransform>();
    s.handleRect = handle.getComponent<eu::RectTransform>();
    return s;
}

eu::Image& bar(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               glm::vec4 fill) {
    SceneObject& o = element(parent, name, anchor, position, size);
    panel(o, {0, 0, 0, 0.45f}, size.y * 0.5f, false);
    SceneObject& f = filler(o, "fill", 3.0f);
    auto& img = f.addComponent<eu::Image>();
    img.type = eu::Image::Type::Filled;
    img.fillMethod = eu::Image::FillMethod::Horizontal;
    img.colour = fill;
    img.raycastTarget = false;
    img.setFillAmount(0.0f);
    return img;
}

eu::Image& ring(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float diameter,
                glm::vec4 fill) {
    SceneObject& o = element(parent, name, anchor, {0.5f, 0.5f}, position, {diameter, diameter});
    auto& back = o.addComponent<eu::Image>();
    back.sprite = eu::ringSprite(256, 0.24f);
    back.colour = {1, 1, 1, 0.25f};
    back.raycastTarget = false;
    SceneObject& f = filler(o, "fill");
    auto& img = f.addComponent<eu::Image>();
    img.sprite = eu::ringSprite(256, 0.24f);
    img.type = eu::Image::Type::Filled;
    img.fillMethod = eu::Image::FillMethod::Radial360;
    img.fillOrigin = eu::Image::RadialTop;
    img.colour = fill;
    img.raycastTarget = false;
    img.setFillAmount(0.0f);
    return img;
}

}  // namespace game::content::ui
