// SliceDrawer: a second GL context on a thread of its own that draws the right-hand columns of
// the picture while the window's context draws the rest.
//
// Software GL (Mesa's llvmpipe) does the vertex work and the binning of a frame's triangles on
// the thread that makes the GL calls, and rasterises only after that, on its own threads: with one
// context a frame is that one thread's work followed by the rasterising. Two contexts bin their
// slices at the same time, and the window's slice is rasterised while the other is still binning.
// A GPU driver gains nothing from this, so the backend uses it with software GL only.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <glm/glm.hpp>

#include "gl_renderer.h"

struct SDL_Window;

namespace engine::sdl {

class SliceDrawer {
public:
    // Made with the window's context current; it is current again on return. Null, with `error`
    // saying why, when no second context can be had. Its thread gets ready (compiles its shaders)
    // while the window goes on drawing whole pictures: see ready().
    static std::unique_ptr<SliceDrawer> start(SDL_Window* window, void* windowContext, int shadowMapSize,
                                              bool occlusionCulling, std::string& error);
    // Whether it can take a slice: false while its thread is getting ready, and for good when that
    // failed (`error` then says why).
    bool ready();
    bool failed(std::string& error);
    ~SliceDrawer();
    SliceDrawer(const SliceDrawer&) = delete;
    SliceDrawer& operator=(const SliceDrawer&) = delete;

    // Starts drawing `slice` of the scene on the drawer's thread, with the window context's shadow
    // map (its texture; 0: none borrowed). The scene and every mesh it names must stay as they are
    // until finish() returns, and the shadow map until then too.
    void begin(const render::FrameScene& scene, glm::ivec2 size, PictureSlice slice, unsigned shadowMap);
    // The borrowed shadow map is drawn and finished: the slice may be rasterised. Called once or
    // more between begin() and finish().
    void shadowMapReady();
    // Waits for the slice to be drawn and finished on the GPU side: its colour buffer can be read.
    void finish();

    unsigned colourBuffer() const { return renderer_->colourBuffer(); }
    glm::ivec2 sliceSize() const { return renderer_->size(); }
    const RenderStats& stats() const { return renderer_->stats(); }

private:
    SliceDrawer() = default;
    void run();

    SDL_Window* hidden_ = nullptr;  // the context's own drawable; it only draws into framebuffers
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ready_ = false, failed_ = false, quit_ = false;
    std::string error_;
    // The job in hand.
    const render::FrameScene* scene_ = nullptr;
    glm::ivec2 size_{0, 0};
    PictureSlice slice_;
    unsigned shadowMap_ = 0;
    bool pending_ = false;  // begun and not yet drawn
    bool shadowMapReady_ = false;
};

}  // namespace engine::sdl
