// Input state bookkeeping: held keys, edges of this frame, axes and pointer events.
#include "engine/input.h"

#include <algorithm>

namespace engine {

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    pointerEvents_.clear();
}

void Input::setKey(Key key, bool held) {
    const size_t i = index(key);
    if (held && !held_[i]) down_[i] = true;
    if (!held && held_[i]) up_[i] = true;
    held_[i] = held;
    if (!held) taken_[i] = false;
}

void Input::setAxis(std::string_view name, float value) {
    axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace engine
