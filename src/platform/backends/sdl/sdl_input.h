// SdlInput: turns SDL's events and devices into engine::Input (keys, the named axes, pointers,
// device tilt).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input.h"

namespace engine::sdl {

// The axes of engine/input.h, written every frame:
//   horizontal  Left/A -1, Right/D +1, plus a game controller's left stick
//   vertical    Up/W +1, Down/S -1, plus the controller's right trigger minus its left trigger
//   throttle    Up/W or the right trigger
//   brake       Down/S or the left trigger
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles one event; returns false when the event is not input.
    bool handle(const SDL_Event& e, Input& input, glm::ivec2 windowSize);
    // After the frame's events: axes and tilt. `dt` is the real time since the last frame.
    void finishFrame(Input& input, float dt);
    bool hasAccelerometer() const { return accelerometer_ != nullptr; }

private:
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);
    int pointerIdFor(SDL_FingerID finger, bool create);

    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;  // finger -> pointer id (1, 2, ...; 0 is the mouse)
    SDL_Sensor* accelerometer_ = nullptr;
    bool mouseDown_ = false;
    float lean_ = 0.0f;  // keyboard tilt when the device has no accelerometer
};

// The engine's key for an SDL scancode; Key::Unknown when the game has no use for it.
Key keyFromScancode(SDL_Scancode code);

}  // namespace engine::sdl
