// Ease curves: each maps 0 to 0 and 1 to 1, so a tween always starts and lands exactly on its
// values whatever curve it uses.
#include "tween/ease.h"

namespace engine::tween {

float ease(Ease kind, float t) {
    switch (kind) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace engine::tween
