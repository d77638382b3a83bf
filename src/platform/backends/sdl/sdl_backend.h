// SdlBackend: the desktop platform system. It opens an SDL2 window with an OpenGL 3.3 core
// context, feeds keyboard, mouse, touch, controllers and tilt into the engine's input, and draws
// every frame's scene and UI. With SDL_VIDEODRIVER=offscreen it needs no display at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/engine_system.h"
#include "engine/render/render_scaling.h"

namespace engine {
class Engine;
namespace ui {
class UiDrawListSource;
}
}  // namespace engine

namespace engine::sdl {

struct WindowOptions {
    std::string title = "busgame";
    glm::ivec2 size{1280, 720};
    bool visible = true;     // false: a hidden window, for pictures and benchmarks
    bool vsync = true;
    // Frames a second the window is paced to (with vsync where the driver offers it, and a sleep
    // in any case); 0: as fast as it can, without vsync, and an automatic render scale then stays
    // where it starts.
    double frameRate = 0.0;
    render::RenderScaleRequest renderScale;  // the 3-D picture's share of the window's pixels
    bool fullscreen = false;
    int shadowMapSize = 1024;
    bool occlusionCulling = true;  // big meshes hidden last frame drawn as a tested box only
};

// A picture read back from the renderer: top row first, RGBA, alpha 255.
struct Picture {
    glm::ivec2 size{0, 0};
    std::vector<std::uint8_t> rgba;
    glm::u8vec4 at(int x, int y) const;  // x from the left, y from the top
};

bool writePng(const std::filesystem::path& path, const Picture& picture);

struct FrameStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    std::int64_t triangles = 0;
    std::int64_t shadowTriangles = 0;
    std::int64_t uiTriangles = 0;
    int occluded = 0;  // meshes left out as hidden behind others
    int textureUploads = 0;  // UI textures (re)made for the frame
};

class SdlBackend final : public EngineSystem, public render::RenderScaling {
public:
    // Opens the window and the GL context; null, with `error` saying why, when that fails.
    static std::unique_ptr<SdlBackend> open(Engine& engine, const WindowOptions& options, std::string& error);
    ~SdlBackend() override;

    // The UI drawn on top of the scene; without one, the engine's system that builds a UI, if any.
    void setUiSource(ui::UiDrawListSource* source) { ui_ = source; }

    void pollInput(Input& input) override;
    void render() override;

    // The last frame drawn, as it was before it went to the window.
    Picture readPicture() const;
    FrameStats stats() const;
    glm::ivec2 windowSize() const;
    bool hasAccelerometer() const;
    std::string glDescription() const;  // renderer and version, for the log
    void toggleFullscreen();

    void requestRenderScale(const render::RenderScaleRequest& request) override;
    render::RenderScaleRequest renderScaleRequest() const override;
    float renderScale() const override;
    bool prefersAutomaticScale() const override;
    bool stretchPays() const override;
    // What the last frame cost before the pacer's wait, in seconds.
    double lastFrameCost() const;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    ui::UiDrawListSource* ui_ = nullptr;
};

}  // namespace engine::sdl
