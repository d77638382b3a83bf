// The neutral builders every screen is made of, the platform's own (placeholder ads, the rating
// sheet) and, through the game's UI kit, the game's: placed elements, rounded panels, labels.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

// A child of `parent` with a canvas drawn at `layer` (one of canvas_layers.h).
Canvas& createCanvas(SceneObject& parent, const std::string& name, int layer);
// A child of `parent` pinned where `place` says.
SceneObject& createElement(SceneObject& parent, const std::string& name, const Place& place = {});
// A child of `parent` stretched as `stretch` says (by default it fills the parent).
SceneObject& createStretchedElement(SceneObject& parent, const std::string& name, const Stretch& stretch = {});
// A sliced rounded-rectangle image on `object`, its corners `cornerRadius` canvas units round;
// `takesHits` makes it stop presses behind it.
Image& addRoundedPanel(SceneObject& object, glm::vec4 colour, bool takesHits = true, float cornerRadius = 6.0f);
// A plain image filling `parent` (a backdrop, a shade); `takesHits` makes it stop presses behind it.
Image& addBackdrop(SceneObject& parent, const std::string& name, glm::vec4 colour, bool takesHits);
// A child text filling `parent`, inset by `inset` canvas units, shrinking to fit; it takes no presses.
Text& addFillingLabel(SceneObject& parent, const std::string& name, const std::string& text, float size,
                      glm::vec4 colour = {1, 1, 1, 1}, glm::vec2 inset = {8, 4});

}  // namespace engine::ui
