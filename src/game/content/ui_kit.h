// The game's look for on-screen UI in one place: colours, and builders for the pieces every
// screen uses (panels, labels, buttons, sliders, bars, rings), sized for thumbs on a phone.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game::content::ui {

namespace colours {
inline constexpr glm::vec4 panel{0.10f, 0.13f, 0.20f, 0.92f};
inline constexpr glm::vec4 panelLight{0.20f, 0.25f, 0.35f, 0.95f};
inline constexpr glm::vec4 go{0.20f, 0.74f, 0.35f, 1.0f};       // play, OK, confirm
inline constexpr glm::vec4 action{0.20f, 0.52f, 0.92f, 1.0f};   // ordinary buttons
inline constexpr glm::vec4 stop{0.86f, 0.22f, 0.20f, 1.0f};     // brake, quit, cancel
inline constexpr glm::vec4 neutral{0.32f, 0.35f, 0.42f, 1.0f};
inline constexpr glm::vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 accent{1.0f, 0.82f, 0.20f, 1.0f};    // titles, cash
inline constexpr glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.55f};
}  // namespace colours

// A screen-space canvas on a 1280 × 720 reference that keeps control sizes on wider phones.
engine::ui::Canvas& canvas(engine::SceneObject& parent, const std::string& name = "Canvas", int sortOrder = 0);

// A child with a rectangle pinned at `anchor` (pivot the same point unless given).
engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size);
engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A child that fills its parent, inset by `inset` canvas units on every side.
engine::SceneObject& filler(engine::SceneObject& parent, const std::string& name, float inset = 0.0f);

// A rounded panel; it takes presses (so nothing behind it does) unless told otherwise.
engine::ui::Image& panel(engine::SceneObject& object, glm::vec4 colour = colours::panel, float radius = 24.0f,
                         bool takesPresses = true);
// A text filling `parent`, with a soft shadow so it reads over the town.
engine::ui::Text& label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                        float size = 30.0f, engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter,
                        bool bold = false, glm::vec4 colour = colours::text);
// A rounded button with a bold label (press look and darkening come with the button).
engine::ui::Button& button(engine::SceneObject& parent, const std::string& name, const std::string& text,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size = {240, 84},
                           glm::vec4 colour = colours::action);
// A round button (pedals, horn, indicators) with a short label or symbol.
engine::ui::Button& roundButton(engine::SceneObject& parent, const std::string& name, const std::string& text,
                                glm::vec2 anchor, glm::vec2 position, float diameter = 140.0f,
                                glm::vec4 colour = colours::neutral);
// A slider 0..1: a track, its fill and a round handle big enough for a thumb.
engine::ui::Slider& slider(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 position, float width = 420.0f, glm::vec4 fill = colours::action);
// A bar that fills from the left (fill amount 0..1) on a darker track; returns the fill.
engine::ui::Image& bar(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, glm::vec4 fill = colours::go);
// A ring that fills clockwise from the top on a faint ring; returns the fill.
engine::ui::Image& ring(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                        float diameter, glm::vec4 fill = colours::go);

}  // namespace game::content::ui
