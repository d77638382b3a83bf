// The objective dialog's words: the level's name at once, then what to do typed in letter by
// letter, the first time the dialog is up.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextTyping;

class ObjectiveTyping : public engine::Component {
public:
    engine::ui::Text* title = nullptr;
    TextTyping* typing = nullptr;
    // The level's number of stops, asked once the level's start-up has drawn them.
    std::function<int()> stopCount;

    static std::string objectiveLine(int stops);

protected:
    void start() override;
    void update() override;

private:
    bool typed_ = false;
};

}  // namespace game
