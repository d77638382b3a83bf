// The pedal rule, in the order its cases are tried.
#include "controls/DriverControls.h"

namespace game {

ThrottleAndBrake continuousForwardAndReverse(const DriverControls& c, float v) {
    if (v > 0.1f) return {c.forwardInput, c.reverseInput};
    if (c.reverseInput > 0.1f) return {-c.reverseInput, 0.0f};
    if (c.forwardInput > 0.1f && v < -0.1f) return {0.0f, c.forwardInput};
    if (c.forwardInput > 0.1f) return {c.forwardInput, 0.0f};
    return {};
}

}  // namespace game
