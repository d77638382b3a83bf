// The one way the game's screens are built: the game's look (colours, rounded panels, shadowed
// labels, thumb-sized buttons, sliders, bars, rings) over the platform's neutral builders.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game::content::ui {

// Placement reads by name at the call: element(parent, "Speed", {.anchor = anchors::bottomLeft, ...}).
using engine::ui::Place;
using engine::ui::Stretch;
namespace anchors = engine::ui::anchors;
namespace layers = engine::ui::canvas_layers;

namespace colours {
inline constexpr glm::vec4 panel{0.10f, 0.13f, 0.20f, 0.92f};
inline constexpr glm::vec4 panelLight{0.20f, 0.25f, 0.35f, 0.95f};
inline constexpr glm::vec4 go{0.20f, 0.74f, 0.35f, 1.0f};       // play, OK, confirm
inline constexpr glm::vec4 action{0.20f, 0.52f, 0.92f, 1.0f};   // ordinary buttons
inline constexpr glm::vec4 stop{0.86f, 0.22f, 0.20f, 1.0f};     // brake, quit, cancel
inline constexpr glm::vec4 neutral{0.32f, 0.35f, 0.42f, 1.0f};
inline constexpr glm::vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 hint{0.80f, 0.85f, 0.95f, 1.0f};     // help lines under the main text
inline constexpr glm::vec4 accent{1.0f, 0.82f, 0.20f, 1.0f};    // titles, cash, speed
inline constexpr glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 backdrop{0.11f, 0.20f, 0.33f, 1.0f}; // behind a full-screen card
inline constexpr glm::vec4 shade{0.0f, 0.0f, 0.0f, 0.75f};      // dims the game behind a card
}  // namespace colours

// The size of an ordinary button: big enough for a thumb on a phone.
inline constexpr glm::vec2 kButtonSize{240.0f, 84.0f};

struct TextStyle {
    float size = 30.0f;
    engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter;
    bool bold = false;
    glm::vec4 colour = colours::text;
    glm::vec2 inset{0.0f};  // kept clear inside the parent on each side, canvas units
};

// A screen-space canvas on a 1280 × 720 reference that keeps control sizes on wider phones,
// drawn at `layer` (see canvas_layers.h).
engine::ui::Canvas& canvas(engine::SceneObject& parent, const std::string& name, int layer);

// A child pinned where `place` says.
engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, const Place& place);
// A child that fills its parent, inset by `inset` canvas units on every side.
engine::SceneObject& filler(engine::SceneObject& parent, const std::string& name, float inset = 0.0f);

// A rounded panel; it takes presses (so nothing behind it does) unless told otherwise.
engine::ui::Image& panel(engine::SceneObject& object, glm::vec4 colour = colours::panel, float radius = 24.0f,
                         bool takesPresses = true);
// A flat colour filling `parent`: the back of a full-screen card, or a shade that dims and
// swallows the presses meant for the game behind it.
engine::ui::Image& backdrop(engine::SceneObject& parent, const std::string& name, glm::vec4 colour,
                            bool takesPresses = false);
// A text filling `parent`, with a soft shadow so it reads over the town; it shrinks to fit.
engine::ui::Text& label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                        const TextStyle& style = {});
// A rounded button with a bold label (press look and darkening come with the button). The
// pivot of `place` is the button's middle unless the place says otherwise.
engine::ui::Button& button(engine::SceneObject& parent, const std::string& name, const std::string& text,
                           const Place& place, glm::vec4 colour = colours::action);
// A round button (pedals, horn, indicators) with a short label or symbol; its diameter is the
// width of `place`.
engine::ui::Button& roundButton(engine::SceneObject& parent, const std::string& name, const std::string& text,
                                const Place& place, glm::vec4 colour = colours::neutral);
// A slider 0..1: a track, its fill and a round handle big enough for a thumb. The whole of
// `place` takes presses; about 64 units of height let a thumb find it.
engine::ui::Slider& slider(engine::SceneObject& parent, const std::string& name, const Place& place,
                           glm::vec4 fill = colours::action);
// A bar that fills from the left (fill amount 0..1) on a darker track; returns the fill.
engine::ui::Image& bar(engine::SceneObject& parent, const std::string& name, const Place& place,
                       glm::vec4 fill = colours::go);
// A ring that fills clockwise from the top on a faint ring; its diameter is the width of
// `place`; returns the fill.
engine::ui::Image& ring(engine::SceneObject& parent, const std::string& name, const Place& place,
                        glm::vec4 fill = colours::go);

}  // namespace game::content::ui
