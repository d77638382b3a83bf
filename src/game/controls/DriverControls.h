// What the driver asks of the bus, as plain numbers: the keyboard, a game controller, the
// on-screen panel and the autopilot all write these fields, and only the input adapter reads them.
#pragma once

namespace game {

struct DriverControls {
    float steerInput = 0.0f;      // -1 full left, 0 straight, +1 full right
    float forwardInput = 0.0f;    // the forward pedal, 0 or 1
    float reverseInput = 0.0f;    // the reverse pedal, 0 or 1
    float handbrakeInput = 0.0f;  // 0 or 1
};

}  // namespace game
