// The readout's step: a tenth of the way towards each new frame time, then the text.
#include "presentation/FPSDisplay.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/render/render_scaling.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"

namespace game {

void FPSDisplay::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(text)});
    text->object().setActive(shown);
}

void FPSDisplay::update() {
    if (input().keyDown(kToggleKey)) {
        shown = !shown;
        text->object().setActive(shown);
    }
    // Design choice: the real frame time, not the scaled one. The scaled time is 0 while the game
    // is paused, which would drive the average to 0 and the rate shown to infinity; what the
    // readout is for is how fast frames are drawn, and that does not stop with the game clock.
    deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f;
    msec = deltaTime * 1000.0f;
    fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    if (!shown) return;
    char line[80];
    const int n = std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", static_cast<double>(msec), static_cast<double>(fps));
    // In a window, the share of its pixels the 3-D picture is drawn at, and whether that follows
    // the frame rate.
    if (const auto* window = engine().findSystem<engine::render::RenderScaling>(); window && n > 0)
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "  scale %.2f%s",
                      static_cast<double>(window->renderScale()), window->renderScaleRequest().automatic ? " auto" : "");
    text->setText(line);
}

}  // namespace game
