// A pulsing widget: full size for half a second, then a little smaller for half a second, over
// and over, to draw the eye to a button.
#pragma once

#include "engine/component.h"

namespace game {

class popanimation : public engine::Component {
public:
    static constexpr float kFullFor = 0.5f;    // seconds of game time at full size
    static constexpr float kShrunkFor = 0.5f;  // seconds at the smaller size
    static constexpr float kShrunkScale = 0.8f;

protected:
    // Each time the widget comes on screen it pulses from full size; a dialog shown again later
    // pulses again.
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine pulse();
};

}  // namespace game
