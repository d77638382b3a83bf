// The objective dialog's words: the level's name and what it asks of the driver, typed in when
// the dialog first shows.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextTyping;

class LevelObjective : public engine::Component {
public:
    engine::ui::Text* title = nullptr;
    TextTyping* typing = nullptr;  // types into the dialog's body

    // "Level 3", and the brief for a level with `stops` ordinary stops.
    static std::string titleFor(int level);
    static std::string briefFor(int stops);

protected:
    // On the dialog itself: it shows once, when the level's start-up opens it.
    void onEnable() override;

private:
    bool typed_ = false;
};

}  // namespace game
