// HeadlessBackend: the platform system of runs without a window. It opens nothing and draws
// nothing, but gathers each frame's scene and asks the UI for its draw list exactly as a window
// would, at a fixed screen size, so headless runs behave like windowed ones.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/engine_system.h"
#include "engine/render/render_scene.h"

namespace engine {
class Engine;
namespace ui {
class UiDrawListSource;
}
}  // namespace engine

namespace engine::headless {

class HeadlessBackend final : public EngineSystem {
public:
    // Every headless frame lasts this long, so runs repeat exactly.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessBackend(Engine& engine, glm::ivec2 screenSize = {1280, 720})
        : engine_(engine), screenSize_(screenSize) {}

    // The UI laid out every frame; without one, the engine's system that builds a UI, if any.
    void setUiSource(ui::UiDrawListSource* source) { ui_ = source; }
    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

    void pollInput(Input& input) override;
    void render() override;

    // What the last frame would have drawn.
    const render::FrameScene& lastScene() const { return scene_; }
    std::int64_t framesRendered() const { return frames_; }

private:
    Engine& engine_;
    glm::ivec2 screenSize_;
    ui::UiDrawListSource* ui_ = nullptr;
    render::FrameScene scene_;
    std::int64_t frames_ = 0;
};

}  // namespace engine::headless
