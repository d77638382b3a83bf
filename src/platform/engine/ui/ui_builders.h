// Small builders for the platform's own screens (placeholder ads, the rating sheet): an element
// with a rectangle, a rounded panel, a label that fills its parent.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::ui {

// A child of `parent` with a rect transform (centred, 100 x 100 until placed).
SceneObject& createElement(SceneObject& parent, const std::string& name);
// A sliced rounded-rectangle image on `object`; `takesHits` makes it stop presses behind it.
Image& addRoundedPanel(SceneObject& object, glm::vec4 colour, bool takesHits = true);
// A child text filling `parent`, inset by `inset` canvas units, shrinking to fit; it takes no presses.
Text& addFillingLabel(SceneObject& parent, const std::string& name, const std::string& text, float size,
                      glm::vec4 colour = {1, 1, 1, 1}, glm::vec2 inset = {8, 4});

}  // namespace engine::ui
