// Ease: how a tween's progress through one loop (0..1) turns into the share of the way it has
// moved (0 at the start, 1 at the end).
#pragma once

namespace engine::tween {

enum class Ease {
    Linear,
    InQuad,     // starts slowly
    OutQuad,    // ends slowly
    InOutQuad,  // starts and ends slowly, the usual pulse
};

float ease(Ease kind, float progress);

}  // namespace engine::tween
