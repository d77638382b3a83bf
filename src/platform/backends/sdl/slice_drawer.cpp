/*
 * Draws one slice of a picture on a worker thread with its own GL context, in step with the thread
 * that owns the window's context. One mutex guards the job and the state flags, and one condition
 * variable carries every wake-up between the two threads. For each picture the owner calls
 * begin(), then shadowMapReady() if a shadow map was lent, then finish(), after which the slice's
 * colour buffer can be read. A slice may be begun only once ready() has returned true, since a
 * worker that failed to set up takes no jobs.
 */
#include "backends/sdl/slice_drawer.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine::sdl {

std::unique_ptr<SliceDrawer> SliceDrawer::start(SDL_Window* window, void* windowContext, int shadowMapSize,
                                                bool occlusionCulling, std::string& error) {
    std::unique_ptr<SliceDrawer> d(new SliceDrawer);
    // A context of its own needs a drawable of its own: a hidden window it never draws into.
    d->hidden_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!d->hidden_) {
        error = std::string("no window for a second context: ") + SDL_GetError();
        return nullptr;
    }
    // Sharing objects with the window's context, which reads the slice's colour buffer.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    d->context_ = SDL_GL_CreateContext(d->hidden_);
    // The attribute applies to every context created later, so it is switched back off straight
    // away.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Creating a context makes it current on this thread. The window's must be put back, and the
    // new one let go, before the worker can make it current.
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(windowContext));
    if (!d->context_) {
        error = std::string("no second context: ") + SDL_GetError();
        return nullptr;
    }
    d->renderer_ = std::make_unique<GlRenderer>(shadowMapSize, GlRenderer::Target::OwnFramebuffer, occlusionCulling);
    // Started last, because run() uses the window, context and renderer set above.
    d->thread_ = std::thread([p = d.get()] { p->run(); });
    return d;
}

bool SliceDrawer::ready() {
    std::lock_guard lock(mutex_);
    return ready_;
}

bool SliceDrawer::failed(std::string& error) {
    std::lock_guard lock(mutex_);
    if (failed_) error = error_;
    return failed_;
}

// The worker has released the context by the time join() returns, so it can be deleted here. A
// begun slice waiting for its shadow map does not check quit_, so shadowMapReady() must come
// before destruction.
SliceDrawer::~SliceDrawer() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    renderer_.reset();  // its GL objects went with the thread's context; only the bookkeeping is left
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (hidden_) SDL_DestroyWindow(hidden_);
}

void SliceDrawer::run() {
    std::string error;
    bool ok = SDL_GL_MakeCurrent(hidden_, static_cast<SDL_GLContext>(context_)) == 0;
    if (!ok) error = std::string("cannot use the second context on its thread: ") + SDL_GetError();
    if (ok && !renderer_->init(error)) ok = false;
    if (ok && !renderer_->prepareShadows(error)) ok = false;
    {
        std::lock_guard lock(mutex_);
        ready_ = ok;
        failed_ = !ok;
        error_ = error;
    }
    wake_.notify_all();
    if (ok) {
        for (;;) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || pending_; });
            if (quit_) break;
            // Drawing happens unlocked so that shadowMapReady() can get the mutex meanwhile; the
            // job fields stay put because the owner waits in finish() before the next begin().
            lock.unlock();
            renderer_->borrowShadowMap(shadowMap_);
            renderer_->drawScene(*scene_, size_, slice_);
            // Binning went ahead beside the shadow map's drawing; rasterising must wait for it.
            lock.lock();
            wake_.wait(lock, [&] { return shadowMapReady_; });
            lock.unlock();
            // Blocks until the GL work is complete, so clearing pending_ afterwards truly means
            // the buffer is readable.
            glFinish();
            lock.lock();
            pending_ = false;
            lock.unlock();
            wake_.notify_all();
        }
    }
    // The renderer's GL objects are deleted while its context is current.
    renderer_.reset();
    SDL_GL_MakeCurrent(hidden_, nullptr);
}

// Keeps only a pointer to the scene, and overwrites the job, so the previous slice must have been
// finished.
void SliceDrawer::begin(const render::FrameScene& scene, glm::ivec2 size, PictureSlice slice, unsigned shadowMap) {
    {
        std::lock_guard lock(mutex_);
        scene_ = &scene;
        size_ = size;
        slice_ = slice;
        shadowMap_ = shadowMap;
        // With no map lent there is nothing to wait for.
        shadowMapReady_ = shadowMap == 0;
        pending_ = true;
    }
    wake_.notify_all();
}

void SliceDrawer::shadowMapReady() {
    {
        std::lock_guard lock(mutex_);
        shadowMapReady_ = true;
    }
    wake_.notify_all();
}

// Returns at once when no slice is pending.
void SliceDrawer::finish() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return !pending_; });
}

}  // namespace engine::sdl
