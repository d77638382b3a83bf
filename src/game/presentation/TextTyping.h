// A typewriter: appends the characters of a line to a text one by one, `textSpeed` seconds of game
// time apart. It carries on from where it stopped; it never clears the text first.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextTyping : public engine::Component {
public:
    engine::ui::Text* text = nullptr;
    int count = 0;         // index of the next character to type; never reset
    std::u32string line;   // characters, not bytes, so accented letters type whole
    float textSpeed = 0.05f;

    void StartTyping(std::string_view s);

private:
    engine::Routine typeNext();
};

}  // namespace game
