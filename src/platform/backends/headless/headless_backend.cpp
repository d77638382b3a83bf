// The headless frame: the same gathering of scene and UI as a window, with nothing drawn.
#include "backends/headless/headless_backend.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::headless {

void HeadlessBackend::pollInput(Input& input) { input.screenSize = screenSize_; }

void HeadlessBackend::render() {
    const glm::ivec2 size = glm::max(screenSize_, glm::ivec2(1));
    render::collectScene(engine_, static_cast<float>(size.x) / static_cast<float>(size.y), scene_);
    ui::UiDrawListSource* source = ui_ ? ui_ : engine_.findSystem<ui::UiDrawListSource>();
    if (source) source->buildDrawList(size);
    ++frames_;
}

}  // namespace engine::headless
