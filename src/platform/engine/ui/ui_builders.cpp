// The shared screen builders: each one adds a piece and its rectangle, nothing more, so a
// screen's look stays in the code that builds it.
#include "engine/ui/ui_builders.h"

#include "engine/ui/sprite.h"

namespace engine::ui {

// Builds UI pieces by adding a child object, giving it a rectangle or canvas, and putting an image
// or text on it. Backdrops and labels go through createStretchedElement, while addRoundedPanel
// decorates an object the caller already has. Each function returns a reference to what it added,
// so the caller can go on adjusting it.
Canvas& createCanvas(SceneObject& parent, const std::string& name, int layer) {
    auto& canvas = parent.createChild(name).addComponent<Canvas>();
    canvas.sortOrder = layer;
    return canvas;
}

SceneObject& createElement(SceneObject& parent, const std::string& name, const Place& place) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().place(place);
    return o;
}

SceneObject& createStretchedElement(SceneObject& parent, const std::string& name, const Stretch& stretch) {
    SceneObject& o = parent.createChild(name);
    o.addComponent<RectTransform>().stretch(stretch);
    return o;
}

Image& addRoundedPanel(SceneObject& object, glm::vec4 colour, bool takesHits, float cornerRadius) {
    auto& img = object.addComponent<Image>();
    // A cornerRadius of 6 paints 12 texel corners, which the sprite's default of 2 texels per unit
    // brings back to 6 units.
    img.sprite = roundedRectSprite(cornerRadius * 2.0f);  // drawn at two pixels a unit
    img.type = Image::Type::Sliced;
    img.colour = colour;
    img.raycastTarget = takesHits;
    return img;
}

Image& addBackdrop(SceneObject& parent, const std::string& name, glm::vec4 colour, bool takesHits) {
    auto& img = createStretchedElement(parent, name).addComponent<Image>();
    img.colour = colour;
    img.raycastTarget = takesHits;
    return img;
}

Text& addFillingLabel(SceneObject& parent, const std::string& name, const std::string& text, float size,
                      glm::vec4 colour, glm::vec2 inset) {
    auto& t = createStretchedElement(parent, name, {.insetMin = inset, .insetMax = inset}).addComponent<Text>();
    t.setText(text);
    // With bestFit on, this is the largest size tried; fitting can shrink it as far as minSize,
    // which keeps Text's default of 10 here.
    t.fontSize = size;
    t.bestFit = true;
    t.colour = colour;
    t.raycastTarget = false;
    return t;
}

}  // namespace engine::ui
