// The window, its GL context and the per-frame work: events into input, the scene and the UI into
// the renderer's framebuffer, that framebuffer to the window.
#include "backends/sdl/sdl_backend.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include <SDL.h>

#include <stb_image_write.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/auto_scale.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/render_scene.h"
#include "engine/safe_file.h"
#include "engine/ui/ui_draw_list.h"
#include "gl_api.h"
#include "gl_renderer.h"
#include "sdl_input.h"

namespace engine::sdl {
namespace {
// The UI given to the backend, or else the engine's system that builds one.
ui::UiDrawListSource* uiSource(Engine& engine, ui::UiDrawListSource* given) {
    return given ? given : engine.findSystem<ui::UiDrawListSource>();
}

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Mesa's software renderers, which draw on the machine's cores.
bool softwareGl() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

// The cores this process may run on (taskset narrows them; the machine's count does not).
int usableCores() {
#ifdef __EMSCRIPTEN__
    return SDL_GetCPUCount();  // a page has no affinity to ask about
#endif
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return SDL_GetCPUCount();
    return std::max(CPU_COUNT(&set), 1);
}

// A window whose shorter side is this or less is the size of a phone's screen.
constexpr int kPhoneShortSide = 540;
// Software GL on fewer cores than this cannot draw the full picture at 60 frames a second.
constexpr int kFewCores = 4;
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
    bool vsync = false;
    bool softwareGl = false;
    double cap = 0.0;  // frames a second; 0: none
    render::FramePacer pacer;
    double frameBegan = 0.0;  // when the pacer last let a frame begin
    double lastInput = 0.0;   // when the player last pressed, moved or touched anything
    double lastCost = 0.0;
    render::RenderScaleRequest request;
    render::AutoScaleController autoScale;
    float scale = 1.0f;  // the scale the next picture is drawn at
    bool swapPending = false;  // a picture drawn and flushed, not yet shown
    bool shownOnce = false;
    double lastShown = 0.0;

    // Shows the picture drawn (its drawing ended at `drawn`) and judges the frame's cost.
    void show(double drawn);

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
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gl::kEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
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
    // Uncapped means as fast as it can: vsync would cap it at the display's rate.
    impl->vsync = o.vsync && o.frameRate > 0.0 && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->vsync) SDL_GL_SetSwapInterval(0);
    impl->cap = std::max(o.frameRate, 0.0);
    impl->pacer.setRate(impl->cap);
    impl->renderer = std::make_unique<GlRenderer>(
        o.shadowMapSize, o.visible ? GlRenderer::Target::Window : GlRenderer::Target::OwnFramebuffer,
        o.occlusionCulling);
    if (!impl->renderer->init(error)) return nullptr;
    impl->softwareGl = softwareGl();
    // A GPU's driver hands work over by itself, and a tiled phone GPU pays for a frame cut in two.
    impl->renderer->setHandOffHalfway(impl->softwareGl);
    impl->input = std::make_unique<SdlInput>();
    impl->lastTicks = SDL_GetTicks64();
    impl->frameBegan = impl->lastInput = secondsNow();
    if (impl->cap > 0.0) {
        render::AutoScaleController::Tuning tuning;
        tuning.budget = 1.0 / impl->cap;
        impl->autoScale = render::AutoScaleController(tuning);
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend(std::move(impl)));
    backend->requestRenderScale(o.renderScale);
    if (backend->impl_->cap > 0.0)
        debugLog("renderer: frames paced to " + std::to_string(static_cast<int>(backend->impl_->cap)) + " a second" +
                 (backend->impl_->vsync ? ", vsync on" : ", vsync off"));
    return backend;
}

void SdlBackend::requestRenderScale(const render::RenderScaleRequest& r) {
    Impl& m = *impl_;
    m.request = r;
    m.request.scale = std::clamp(r.scale, render::kSmallestRenderScale, 1.0f);
    m.autoScale.reset(m.request.scale);
    m.scale = m.request.automatic ? m.autoScale.scale() : m.request.scale;
}

render::RenderScaleRequest SdlBackend::renderScaleRequest() const { return impl_->request; }

float SdlBackend::renderScale() const { return impl_->scale; }

double SdlBackend::lastFrameCost() const { return impl_->lastCost; }

bool SdlBackend::stretchPays() const { return !impl_->softwareGl; }

bool SdlBackend::prefersAutomaticScale() const {
    const glm::ivec2 size = windowSize();
    if (impl_->engine->platform().kind != PlatformKind::Desktop) return true;
    if (std::min(size.x, size.y) <= kPhoneShortSide) return true;
    return impl_->softwareGl && usableCores() < kFewCores;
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
        // The tilt sensor reports all the time: it is not the player doing something.
        if (e.type != SDL_SENSORUPDATE && e.type != SDL_CONTROLLERSENSORUPDATE) impl_->lastInput = secondsNow();
        impl_->input->handle(e, input, win);
    }
    const Uint64 now = SDL_GetTicks64();
    impl_->input->finishFrame(input, static_cast<float>(now - impl_->lastTicks) / 1000.0f);
    impl_->lastTicks = now;
}

void SdlBackend::render() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    Impl& m = *impl_;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m.window, &dw, &dh);
    const glm::ivec2 drawable(std::max(dw, 1), std::max(dh, 1));
    // The scene and the UI are gathered on the CPU alone: a frame whose showing was left for now is
    // still being rasterised meanwhile.
    render::collectScene(*m.engine, static_cast<float>(drawable.x) / static_cast<float>(drawable.y), m.scene);
    // The UI is laid out first: the picture leaves out what its opaque buttons will cover.
    ui::UiDrawListSource* source = uiSource(*m.engine, ui_);
    const ui::UiDrawList* over = source ? &source->buildDrawList(windowSize()) : nullptr;
    if (m.swapPending) m.show(secondsNow());
    m.renderer->drawScene(m.scene, drawable, m.scale, over);
    if (over) m.renderer->drawUi(*over);
    m.renderer->present(drawable);
    // With vsync the swap may wait for the display: the frame's own cost ends before it.
    if (m.vsync) glFinish();
    const double drawn = secondsNow();
    // A paced window shows each frame at once and the pacer waits. An uncapped one hands each frame
    // to the rasteriser threads and shows it at the start of the next frame's drawing, so that the
    // game's next step and gathering overlap its rasterising instead of waiting for it. Measured
    // under load, that drew more frames a second on many cores and the same on two, but with a
    // longer p99, which is what a paced player feels: a paced window keeps to the plain order.
    // The first frame is always shown at once.
    if (m.cap > 0.0 || m.vsync || !m.shownOnce) {
        m.show(drawn);
        const double shown = m.lastShown;
        m.pacer.setRate(render::pacedRate(m.cap, m.scene.environment.idleFrameRate, shown - m.lastInput));
        const double next = m.pacer.nextFrameAt(shown);
        if (next > shown) std::this_thread::sleep_for(std::chrono::duration<double>(next - shown));
    } else {
        glFlush();
        m.swapPending = true;
    }
    m.frameBegan = secondsNow();
}

void SdlBackend::Impl::show(double drawn) {
    const bool deferred = swapPending;
    swapPending = false;
    SDL_GL_SwapWindow(window);
    const double shown = secondsNow();
    // A frame shown at the start of the next one's drawing overlapped that one: its cost is the time
    // since the one before it was shown. Otherwise it is the time since the frame began.
    lastCost = deferred && shownOnce ? shown - lastShown : (vsync ? drawn : shown) - frameBegan;
    lastShown = shown;
    shownOnce = true;
    // Only a paced window follows its frames: an uncapped one is a benchmark or a run that must
    // repeat exactly (scripts, pictures), whose pictures may not hang on the machine's speed.
    if (request.automatic && cap > 0.0) scale = autoScale.frame(lastCost);
}

Picture SdlBackend::readPicture() const {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    Picture p;
    p.rgba = impl_->renderer->readPixels(p.size);
    return p;
}

FrameStats SdlBackend::stats() const {
    const RenderStats& s = impl_->renderer->stats();
    return {s.drawCalls, s.shadowDrawCalls, s.triangles, s.shadowTriangles, s.uiTriangles, s.occluded, s.textureUploads};
}

}  // namespace engine::sdl
