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

// The two pedals as the vehicle controller takes them.
struct ThrottleAndBrake {
    float throttle = 0.0f;  // negative drives backwards
    float brake = 0.0f;
    bool operator==(const ThrottleAndBrake&) const = default;
};

// The pedal rule of continuous forward and reverse: the reverse pedal brakes a bus rolling forward
// (faster than 0.1 of `forwardSpeed`'s unit) and then drives it backwards; the forward pedal does
// the same the other way round. The speed test comes first, so rolling forward both pedals count.
ThrottleAndBrake continuousForwardAndReverse(const DriverControls& controls, float forwardSpeed);

}  // namespace game
