// The frame-rate readout: a smoothed frame time in milliseconds and the frames per second it
// makes, and in a window the render scale (with "auto" when it follows the frame rate), shown
// while toggled on with F3 (off when the scene starts).
#pragma once

#include "engine/component.h"
#include "engine/input.h"

namespace engine::ui {
class Text;
}

namespace game {

class FPSDisplay : public engine::Component {
public:
    static constexpr engine::Key kToggleKey = engine::Key::F3;

    float deltaTime = 0.0f;  // smoothed frame time, seconds
    engine::ui::Text* text = nullptr;
    float msec = 0.0f;
    float fps = 0.0f;
    // Whether the readout is on screen. The component keeps measuring while it is not, so the
    // figure is settled the moment it is shown; it must therefore sit on an object that stays shown.
    bool shown = false;

protected:
    void start() override;
    void update() override;
};

}  // namespace game
