// DeferredClip: a long clip (a song) that is made only when it is to be heard: an output that
// plays sound asks for it, a worker thread makes it, and the voice starts once it is done.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

class DeferredClip {
public:
    using Maker = std::function<ClipPtr()>;
    // `seconds` is the length the clip will have: outputs that only keep the books use it, so a
    // run without sound never makes the clip at all.
    DeferredClip(std::string name, double seconds, Maker make);

    const std::string& name() const { return name_; }
    double length() const { return length_; }

    // Starts making the clip on a worker thread; only the first call does anything. The worker
    // owns what it works on, so the process can exit while it runs.
    void request();
    // The clip once it is made, else null; never waits.
    ClipPtr ready() const;
    // The clip, waiting for the worker, or made on this thread if nobody asked for it yet.
    ClipPtr get();

private:
    struct Making;
    std::string name_;
    double length_;
    std::shared_ptr<Making> making_;
};

using DeferredClipPtr = std::shared_ptr<DeferredClip>;

}  // namespace engine::audio
