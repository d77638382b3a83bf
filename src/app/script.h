// Scripts that drive a run of the game, one step a line: press a button, press a key, move a
// slider, wait, seed or check a stored value, check the scene, a log line, what shows, and take
// a picture. Tests walk the menus with them; the README's pictures come from them.
//
//   # a comment; blank lines are skipped
//   wait 2.5 s                 wait 30 frames
//   press Play                 press SettingDialoge/Close     (a button by name or by path end)
//   key Escape                 (down in one frame, up in the next)
//   slider MusicSlider 0.4
//   store cash 15000           (seeds a value; a number with a point is a float)
//   expect scene 2
//   expect stored traction 2   expect stored levelno absent
//   expect log traction : 2    (a line written since the last one found, or since the start)
//   expect shown TManual       expect hidden Exitdialoge
//   expect text Cash/Value 0   (the first text on or under the object)
//   expect slider MusicSlider 0.4
//   expect quit                (the game quits in the frame before: the script's last step)
//   screenshot docs/pictures/menu.png
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input.h"

namespace app::script {

enum class Action {
    Press, Key, Slider, WaitFrames, WaitSeconds, Store, Screenshot,
    ExpectScene, ExpectStored, ExpectLog, ExpectShown, ExpectHidden, ExpectText, ExpectSlider, ExpectQuit,
};

struct Step {
    Action action;
    int line = 0;          // in the script, from 1
    std::string source;    // the line as written, for messages
    std::string name;      // button, slider, object, key or settings key
    std::string value;     // what a text, a stored value or a log line must be; a picture's file
    double number = 0.0;   // seconds, a slider's value, the scene number
    int frames = 0;
    engine::Key key = engine::Key::Unknown;
};

struct Script {
    std::vector<Step> steps;
};

struct SyntaxError {
    int line = 0;
    std::string what;
};

std::variant<Script, SyntaxError> parse(std::string_view text);

// "Escape", "Return", "A", "F3", "Num1"...; Unknown for a name that is not a key.
engine::Key keyNamed(std::string_view name);

}  // namespace app::script
