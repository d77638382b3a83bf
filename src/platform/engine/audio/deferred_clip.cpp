// Making a deferred clip once, on a detached worker that shares only the result with its owner.
#include "engine/audio/deferred_clip.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/threads.h"

namespace engine::audio {

struct DeferredClip::Making {
    std::mutex lock;
    std::condition_variable done;
    Maker make;  // cleared once taken, by the worker or by get()
    ClipPtr clip;
    std::string name;

    // A maker that gives nothing leaves a silent clip, so that nobody waits for ever.
    void finish(ClipPtr made) {
        if (!made) {
            auto silent = std::make_shared<AudioClip>();
            silent->name = name;
            made = std::move(silent);
        }
        clip = std::move(made);
        done.notify_all();
    }
};

DeferredClip::DeferredClip(std::string name, double seconds, Maker make)
    : name_(std::move(name)), length_(seconds), making_(std::make_shared<Making>()) {
    making_->make = std::move(make);
    making_->name = name_;
}

void DeferredClip::request() {
    Maker make;
    {
        std::lock_guard<std::mutex> hold(making_->lock);
        if (!making_->make) return;
        make = std::move(making_->make);
        making_->make = nullptr;
    }
    if constexpr (!kThreadsAvailable) {
        // No worker to hand it to: made here, once, when a song is first to be heard.
        ClipPtr clip = make();
        std::lock_guard<std::mutex> hold(making_->lock);
        making_->finish(std::move(clip));
        return;
    }
    // Detached, not joined: a player quitting during a song's making must not wait for it.
    std::thread([making = making_, make = std::move(make)] {
        ClipPtr clip = make();
        std::lock_guard<std::mutex> hold(making->lock);
        making->finish(std::move(clip));
    }).detach();
}

ClipPtr DeferredClip::ready() const {
    std::lock_guard<std::mutex> hold(making_->lock);
    return making_->clip;
}

ClipPtr DeferredClip::get() {
    std::unique_lock<std::mutex> hold(making_->lock);
    if (making_->make) {
        Maker make = std::move(making_->make);
        making_->make = nullptr;
        hold.unlock();
        ClipPtr clip = make();
        hold.lock();
        making_->finish(std::move(clip));
        return making_->clip;
    }
    making_->done.wait(hold, [&] { return making_->clip != nullptr; });
    return making_->clip;
}

}  // namespace engine::audio
