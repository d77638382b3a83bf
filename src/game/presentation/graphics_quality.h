// What each value of the "graphics" setting draws: high is the whole picture with shadows, low a
// smaller picture without them, automatic the window's own choice of picture size (with shadows)
// to hold its frame rate. The window is reached through the engine; a run without one (headless)
// has nothing to change.
#pragma once

#include "engine/render/render_scaling.h"

namespace engine {
class Engine;
}

namespace game::graphics {

inline constexpr int kHigh = 0;
inline constexpr int kLow = 1;
inline constexpr int kAutomatic = 2;
inline constexpr float kLowScale = 0.75f;  // of the window's pixels, each way

// The picture size a stored value asks for; a value outside the three reads as high. Low draws a
// smaller picture only where stretching it costs less than it saves (not with software GL, where
// it would be slower and blurred); there it is the whole picture without shadows.
engine::render::RenderScaleRequest scaleFor(int graphics, bool stretchPays = true);
// The value a new player starts with: automatic on a phone or a slow machine, else high.
int firstValue(const engine::Engine& engine);
// Asks the window for the picture size of `graphics`, unless it already has it (so that the
// automatic scale is not started over).
void applyScale(engine::Engine& engine, int graphics);
// The stored value (or the first value when none is stored) applied.
void applyStoredScale(engine::Engine& engine);

}  // namespace game::graphics
