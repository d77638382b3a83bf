// The UI kit's pieces, each a platform builder plus the game's look.
#include "content/ui_kit.h"

#include <algorithm>

#include "core/scene_names.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_builders.h"

namespace game::content::ui {
using engine::SceneObject;
namespace eu = engine::ui;

eu::Canvas& canvas(SceneObject& parent, const std::string& name, int layer) {
    auto& c = eu::createCanvas(parent, name, layer);
    c.referenceResolution = {1280.0f, 720.0f};
    // Scaling follows the height alone, so the canvas stays 720 units tall and only its width
    // varies: a 2400 × 1080 screen gives 1600 × 720 units.
    c.matchWidthOrHeight = 1.0f;
    return c;
}

SceneObject& element(SceneObject& parent, const std::string& name, const Place& place) {
    return eu::createElement(parent, name, place);
}

SceneObject& filler(SceneObject& parent, const std::string& name, float inset) {
    // The same inset goes to both corners, so a parent 100 units wide with an inset of 3 leaves a
    // child 94 wide.
    return eu::createStretchedElement(parent, name, {.insetMin = glm::vec2(inset), .insetMax = glm::vec2(inset)});
}

eu::Image& panel(SceneObject& object, glm::vec4 colour, float radius, bool takesPresses) {
    // The builder takes the press flag before the radius, the reverse of this function's order;
    // bool and float convert silently, so a mix-up would still compile.
    return eu::addRoundedPanel(object, colour, takesPresses, radius);
}

eu::Image& backdrop(SceneObject& parent, const std::string& name, glm::vec4 colour, bool takesPresses) {
    return eu::addBackdrop(parent, name, colour, takesPresses);
}

eu::Text& label(SceneObject& parent, const std::string& name, const std::string& text, const TextStyle& style) {
    auto& t = eu::addFillingLabel(parent, name, text, style.size, style.colour, style.inset);
    t.alignment = style.align;
    t.font = style.bold ? eu::FontStyle::Bold : eu::FontStyle::Regular;
    t.shadowColour = colours::shadow;
    // The shadow's drop grows with the text: size 30 gives 1.8 units, while sizes under 25 keep
    // the 1.5 floor.
    t.shadowOffset = {0.0f, -std::max(1.5f, style.size * 0.06f)};
    t.minSize = style.size * 0.6f;  // a long translation shrinks rather than spilling out
    return t;
}

eu::Button& button(SceneObject& parent, const std::string& name, const std::string& text, const Place& place,
                   glm::vec4 colour) {
    SceneObject& o = element(parent, name, place);
    // The corner radius is 30% of the height up to 28 units: a button 84 high gets 25.2. The
    // label's side inset below repeats this formula, so change both together.
    panel(o, colour, std::min(place.size.y * 0.3f, 28.0f));
    auto& b = o.addComponent<eu::Button>();
    // The label keeps off the rounded ends: a long word shrinks before it reaches the corners.
    const float ends = std::min(place.size.y * 0.3f, 28.0f);
    auto& t = label(o, names::child::buttonLabel, text, {.size = std::min(34.0f, place.size.y * 0.42f), .bold = true, .inset = {ends, 0.0f}});
    t.wrap = false;  // one line, shrunk to fit: "MAIN" over "MENU" reads as two buttons
    return b;
}

eu::Button& roundButton(SceneObject& parent, const std::string& name, const std::string& text, const Place& place,
                        glm::vec4 colour) {
    // Only the width of `place` counts; its height is overwritten to keep the disc circular.
    Place round = place;
    round.size = glm::vec2(place.size.x);
    SceneObject& o = element(parent, name, round);
    auto& img = o.addComponent<eu::Image>();
    img.sprite = eu::discSprite(256);
    img.colour = colour;
    // Presses are tested against the ellipse, so the empty corners of the square rectangle don't
    // count as the button.
    img.hitShape = eu::HitShape::Ellipse;
    auto& b = o.addComponent<eu::Button>();
    // With empty text no label child is made, so code that looks one up by name must allow for its
    // absence.
    if (!text.empty()) label(o, names::child::buttonLabel, text, {.size = round.size.x * 0.22f, .bold = true});
    return b;
}

eu::Slider& slider(SceneObject& parent, const std::string& name, const Place& place, glm::vec4 fill) {
    // The slider's rectangle is tall so that a thumb finds it; the track is thin inside it.
    SceneObject& o = element(parent, name, place);
    auto& hitArea = o.addComponent<eu::Image>();
    hitArea.colour = {0, 0, 0, 0};  // invisible, but it takes the presses along the whole track
    SceneObject& track = eu::createStretchedElement(
        o, "track", {.anchorMin = anchors::middleLeft, .anchorMax = anchors::middleRight, .insetMin = {22.0f, 0.0f},
                     .insetMax = {22.0f, 0.0f}});
    // Both anchors lie at mid-height, so the track stretches sideways only and its height has to
    // be set here; the radius of 7 below is half of it, which rounds the ends fully.
    track.getComponent<eu::RectTransform>()->sizeDelta.y = 14.0f;
    panel(track, {1, 1, 1, 0.28f}, 7.0f, false);
    SceneObject& fillObject = filler(track, "fill");
    panel(fillObject, fill, 7.0f, false);
    // The handle hangs from the track and not from the fill, so resizing the fill doesn't carry it
    // along.
    SceneObject& handle = element(track, "handle", {.anchor = anchors::middleLeft, .size = {48, 48}});
    auto& knob = handle.addComponent<eu::Image>();
    knob.sprite = eu::discSprite(128);
    // The slider sits on the same object as the invisible image, and is wired last because it
    // needs both the fill's and the handle's rectangles.
    auto& s = o.addComponent<eu::Slider>();
    s.fillRect = fillObject.getComponent<eu::RectTransform>();
    s.handleRect = handle.getComponent<eu::RectTransform>();
    return s;
}

// The returned image belongs to the inner "fill" child; to move or hide the whole bar, go through
// its parent object.
eu::Image& bar(SceneObject& parent, const std::string& name, const Place& place, glm::vec4 fill) {
    SceneObject& o = element(parent, name, place);
    panel(o, {0, 0, 0, 0.45f}, place.size.y * 0.5f, false);
    SceneObject& f = filler(o, "fill", 3.0f);
    auto& img = f.addComponent<eu::Image>();
    img.type = eu::Image::Type::Filled;
    img.fillMethod = eu::Image::FillMethod::Horizontal;
    img.colour = fill;
    // Neither the track nor the fill takes presses, so a bar laid over a control doesn't block it.
    img.raycastTarget = false;
    img.setFillAmount(0.0f);
    return img;
}

eu::Image& ring(SceneObject& parent, const std::string& name, const Place& place, glm::vec4 fill) {
    Place round = place;
    // As with the round button, the height is replaced by the width.
    round.size = glm::vec2(place.size.x);
    SceneObject& o = element(parent, name, round);
    auto& back = o.addComponent<eu::Image>();
    back.sprite = eu::ringSprite(256, 0.24f);
    back.colour = {1, 1, 1, 0.25f};
    back.raycastTarget = false;
    SceneObject& f = filler(o, "fill");
    auto& img = f.addComponent<eu::Image>();
    // Same sprite arguments and same rectangle as the faint ring, so the fill covers it exactly; a
    // different thickness in one would leave an edge showing.
    img.sprite = eu::ringSprite(256, 0.24f);
    img.type = eu::Image::Type::Filled;
    img.fillMethod = eu::Image::FillMethod::Radial360;
    img.fillOrigin = eu::Image::RadialTop;
    img.colour = fill;
    img.raycastTarget = false;
    // Starts empty until the caller sets an amount.
    img.setFillAmount(0.0f);
    return img;
}

}  // namespace game::content::ui
