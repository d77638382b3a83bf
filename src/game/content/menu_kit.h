// The front end's shared pieces on top of the UI kit: a screen with its title and back button,
// see-through panels that set controls off the street scene behind them, dialogs on their own
// canvas (so keys and a controller reach only the dialog while it shows), the padlock, the bus
// emblem, the level tiles' two looks and the buses' paints.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/ui_kit.h"
#include "engine/ui/sprite.h"

namespace game::content::menu {

// Dark enough under white text and the buttons' faces, clear enough that the street shows through.
inline constexpr glm::vec4 kGlass{0.05f, 0.09f, 0.17f, 0.55f};

// A menu screen: a navigable canvas on the screen layer, see-through but for a plate under the
// title at the top, so the scene behind the menu shows. Returns the canvas's object.
engine::SceneObject& screen(engine::SceneObject& root, const std::string& title);

// A rounded see-through panel filling `place`, drawn behind what is added after it; it takes no
// presses.
engine::SceneObject& glassPanel(engine::SceneObject& parent, const std::string& name, const ui::Place& place);

// The back button in the top-left corner of a screen.
engine::ui::Button& backButton(engine::SceneObject& screen);

struct Dialog {
    engine::SceneObject* root = nullptr;   // the dialog's canvas: show or hide this
    engine::SceneObject* panel = nullptr;  // the card; buttons go along its bottom
    engine::ui::Text* message = nullptr;
};
// A dialog over the screen, hidden until shown: a shade that swallows presses meant for the
// screen behind it, a card with a title and a message.
Dialog dialog(engine::SceneObject& root, const std::string& name, const std::string& title,
              const std::string& message, glm::vec2 size = {720, 380});
// A button along the bottom of a dialog's card, `x` canvas units from its middle.
engine::ui::Button& dialogButton(const Dialog& d, const std::string& name, const std::string& text, float x,
                                 glm::vec4 colour = ui::colours::action);

// A padlock drawn from a shackle ring and a body, filling `place`.
engine::SceneObject& padlock(engine::SceneObject& parent, const std::string& name, const ui::Place& place,
                             glm::vec4 colour = ui::colours::accent);

// A city bus seen from the side, in the first bus's paint, drawn from rounded shapes filling `place`
// (about 16 by 9).
engine::SceneObject& busEmblem(engine::SceneObject& parent, const std::string& name, const ui::Place& place);

// The level tiles' looks, drawn at full colour (the tile's image stays white): an ordinary open
// level, and the newest open one.
engine::ui::Sprite levelTileSprite();
engine::ui::Sprite openLevelTileSprite();

// Paint of each bus, in vehicle order; wraps round for more buses than colours.
glm::vec4 busPaint(std::size_t vehicleIndex);

}  // namespace game::content::menu
