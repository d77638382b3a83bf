// The platform screens' shared builders.
#include "engine/ui/ui_builders.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

SceneObject& createElement(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<RectTransform>();
    return o;
}

Image& addRoundedPanel(SceneObject& object, glm::vec4 colour, bool takesHits) {
    auto& img = object.addComponent<Image>();
    img.sprite = roundedRectSprite(12.0f);
    img.type = Image::Type::Sliced;
    img.colour = colour;
    img.raycastTarget = takesHits;
    return img;
}

Text& addFillingLabel(SceneObject& parent, const std::string& name, const std::string& text, float size,
                      glm::vec4 colour, glm::vec2 inset) {
    SceneObject& o = createElement(parent, name);
    o.getComponent<RectTransform>()->stretch({0, 0}, {1, 1}, inset, inset);
    auto& t = o.addComponent<Text>();
    t.setText(text);
    t.fontSize = size;
    t.bestFit = true;
    t.colour = colour;
    t.raycastTarget = false;
    return t;
}

}  // namespace engine::ui
