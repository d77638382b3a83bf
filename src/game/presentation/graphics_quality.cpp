/*
 * Turns a graphics value into a render scale request and hands it to the window when it differs
 * from the one in force. applyStoredScale picks the value, falling back to firstValue, and
 * applyScale does the comparing and asking.
 */
#include "presentation/graphics_quality.h"

#include "core/settings_keys.h"
#include "engine/engine.h"
#include "engine/settings_store.h"

namespace game::graphics {

engine::render::RenderScaleRequest scaleFor(int graphics, bool stretchPays) {
    if (graphics == kLow) return {false, stretchPays ? kLowScale : 1.0f};
    if (graphics == kAutomatic) return {true, 1.0f};
    return {false, 1.0f};
}

int firstValue(const engine::Engine& engine) {
    const auto* window = engine.findSystem<engine::render::RenderScaling>();
    return window && window->prefersAutomaticScale() ? kAutomatic : kHigh;
}

void applyScale(engine::Engine& engine, int graphics) {
    auto* window = engine.findSystem<engine::render::RenderScaling>();
    if (!window) return;
    const engine::render::RenderScaleRequest wanted = scaleFor(graphics, window->stretchPays());
    const engine::render::RenderScaleRequest now = window->renderScaleRequest();
    // Two automatic requests match whatever their scales are. Two fixed ones must also agree on
    // the scale, so going from 1.0 to 0.75 is sent.
    if (now.automatic == wanted.automatic && (wanted.automatic || now.scale == wanted.scale)) return;
    window->requestRenderScale(wanted);
}

void applyStoredScale(engine::Engine& engine) {
    const engine::SettingsStore& store = engine.settings();
    applyScale(engine, store.has(keys::graphics) ? store.get(keys::graphics) : firstValue(engine));
}

}  // namespace game::graphics
