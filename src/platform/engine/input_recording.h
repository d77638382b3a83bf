// Input recorded frame by frame and played back: what changed in a frame's input, as one line of
// text, and the two systems that take it from the devices and give it back in place of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine_system.h"
#include "engine/input.h"

namespace engine {

// What one frame's input held that the frame before did not: keys with their edges, axes, tilt,
// the screen size, and every pointer event. Nothing else reaches the game from the devices.
struct InputFrame {
    struct KeyState {
        Key key = Key::Unknown;
        bool held = false, down = false, up = false;
        bool operator==(const KeyState&) const = default;
    };
    std::vector<KeyState> keys;
    std::vector<std::pair<std::string, float>> axes;  // axis name, value
    std::optional<glm::vec3> acceleration;
    std::optional<glm::ivec2> screenSize;
    std::vector<PointerEvent> pointers;

    bool empty() const { return keys.empty() && axes.empty() && !acceleration && !screenSize && pointers.empty(); }
};

// The frame's input `now` as changes from the input the last frame ended with.
InputFrame inputChanges(const Input& before, const Input& now);
// Makes `state` (the input as the last frame left it) the input the recorded frame saw.
void applyInputChanges(Input& state, const InputFrame& frame);

// Items separated by single spaces ("" for an empty frame); numbers in their shortest exact form.
//   k:NAME:HDU   a key, held / went down / went up, each 0 or 1   k:Left:110
//   a:NAME:V     an axis                                           a:Horizontal:-1
//   t:X:Y:Z      the device's acceleration in g                    t:0.6:-0.8:0
//   s:W:H        the screen size in pixels                         s:1280:720
//   p:ID:PHASE:X:Y  a pointer event, PHASE press, drag or release  p:0:press:640:102.5
std::string formatInputFrame(const InputFrame& frame);
// Reads one item into `frame`; returns why it cannot be read, or "" when it was.
std::string parseInputItem(std::string_view item, InputFrame& frame);

// Installed after the systems that fill the input (the window's devices, a script) and before the
// UI reads it: hands every frame's changes to `sink`.
class InputRecorder final : public EngineSystem {
public:
    explicit InputRecorder(std::function<void(const InputFrame&)> sink) : sink_(std::move(sink)) {}
    void pollInput(Input& input) override;

private:
    std::function<void(const InputFrame&)> sink_;
    Input last_;
};

// Installed at the same place: every frame the input becomes what `next` gives (the devices' own
// input is dropped); with nothing given, the frame sees no change.
class InputReplayer final : public EngineSystem {
public:
    explicit InputReplayer(std::function<const InputFrame*()> next) : next_(std::move(next)) {}
    void pollInput(Input& input) override;

private:
    std::function<const InputFrame*()> next_;
    Input state_;
};

}  // namespace engine
