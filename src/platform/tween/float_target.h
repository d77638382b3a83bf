// FloatTarget: a number a tween can drive (an image's fill amount, a volume) without this package
// knowing what holds it. The target's life token ends its tweens when it is destroyed.
#pragma once

#include <functional>
#include <memory>

#include "engine/handle.h"

namespace engine::tween {

struct FloatTarget {
    std::function<float()> get;
    std::function<void(float)> set;
    std::weak_ptr<const char> life;  // the owner's life token: the tween ends once it expires
};

// The fill amount of anything with fillAmount(), setFillAmount(float) and lifeToken(), such as a
// UI image. The accessors are only called while the image lives.
template <class T>
FloatTarget fillOf(T& image) {
    return {[&image] { return image.fillAmount(); }, [&image](float v) { image.setFillAmount(v); },
            image.lifeToken()};
}

}  // namespace engine::tween
