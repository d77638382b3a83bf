// The window, its GL context and the per-frame work: events into input, the scene and the UI into
// the renderer's framebuffer, that framebuffer to the window.
#include "backends/sdl/sdl_backend.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include <stb_image_write.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/render_scene.h"
#include "engine/safe_file.h"
#include "engine/ui/ui_draw_list.h"
#include "gl_renderer.h"
#include "sdl_input.h"

namespace engine::sdl {
namespace {
// The UI given to the backend, or else the engine's system that builds one.
ui::UiDrawListSource* uiSource(Engine& engine, ui::UiDrawListSource* given) {
    return given ? given : engine.findSystem<ui::UiDrawListSource>();
}
}  // namespace

glm::u8vec4 Picture::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool writePng(const std::filesystem::path& path, const Picture& p) {
    if (p.size.x <= 0 || p.size.y <= 0) return false;
    // The game's pictures are flat colour: unfiltered rows compress as small as the best filter
    // chosen row by row, in a third of the time, and deflate's effort beyond level 2 buys nothing.
    stbi_write_force_png_filter = 0;
    stbi_write_png_compression_level = 2;
    std::vector<unsigned char> png;
    auto append = [](void* to, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(to)->insert(static_cast<std::vector<unsigned char>*>(to)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, p.size.x, p.size.y, 4, p.rgba.data(), p.size.x * 4) == 0) return false;
    // Only into a regular file: a FIFO named as the picture must not hold the program.
    OpenedFile out = openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    return out && writeAll(out.fd.get(), png.data(), png.size());
}

struct SdlBackend::Impl {
    Engine* engine = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SdlInput> input;
    render::FrameScene scene;
    Uint64 lastTicks = 0;
    bool fullscreen = false;

    ~Impl() {
        input.reset();
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            renderer.reset();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::open(Engine& engine, const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to a driver that shows nothing: a player would wait for a
    // window that never comes. Only an explicit choice of such a driver may draw unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unseen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (o.visible && unseen && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on; run with --headless, or --screenshot FILE for a picture";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->engine = &engine;
    // Controllers and sensors are welcome but not needed.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_SENSOR);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A window on show is drawn straight into (a copy of the whole picture a frame saved, and the
    // first frame shown sooner); a hidden one draws into the renderer's own framebuffer, whose
    // pictures are the same on every driver.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.visible ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.visible ? 8 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->fullscreen = o.fullscreen;
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.size.x,
                                    o.size.y, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    impl->renderer = std::make_unique<GlRenderer>(
        o.shadowMapSize, o.visible ? GlRenderer::Target::Window : GlRenderer::Target::OwnFramebuffer,
        o.occlusionCulling);
    if (!impl->renderer->init(error)) return nullptr;
    impl->input = std::make_unique<SdlInput>();
    impl->lastTicks = SDL_GetTicks64();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

glm::ivec2 SdlBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

bool SdlBackend::hasAccelerometer() const { return impl_->input->hasAccelerometer(); }

std::string SdlBackend::glDescription() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?") + ", video driver " +
           (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
}

void SdlBackend::toggleFullscreen() {
    impl_->fullscreen = !impl_->fullscreen;
    SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlBackend::pollInput(Input& input) {
    const glm::ivec2 win = windowSize();
    input.screenSize = win;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            impl_->engine->platform().quit();
            continue;
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
        impl_->input->handle(e, input, win);
    }
    const Uint64 now = SDL_GetTicks64();
    impl_->input->finishFrame(input, static_cast<float>(now - impl_->lastTicks) / 1000.0f);
    impl_->lastTicks = now;
}

void SdlBackend::render() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
    const glm::ivec2 drawable(std::max(dw, 1), std::max(dh, 1));
    render::collectScene(*impl_->engine, static_cast<float>(drawable.x) / static_cast<float>(drawable.y),
                         impl_->scene);
    impl_->renderer->drawScene(impl_->scene, drawable);
    if (ui::UiDrawListSource* source = uiSource(*impl_->engine, ui_))
        impl_->renderer->drawUi(source->buildDrawList(windowSize()));
    impl_->renderer->present(drawable);
    SDL_GL_SwapWindow(impl_->window);
}

Picture SdlBackend::readPicture() const {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    Picture p;
    p.rgba = impl_->renderer->readPixels(p.size);
    return p;
}

FrameStats SdlBackend::stats() const {
    const RenderStats& s = impl_->renderer->stats();
    return {s.drawCalls, s.shadowDrawCalls, s.triangles, s.shadowTriangles, s.uiTriangles, s.occluded};
}

}  // namespace engine::sdl
