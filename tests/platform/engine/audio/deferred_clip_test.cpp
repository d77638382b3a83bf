// Clips made on demand: made once however often they are asked for, on a worker or by whoever
// waits first, and never left waiting on a maker that gives nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/audio/deferred_clip.h"

using engine::audio::AudioClip;
using engine::audio::ClipPtr;
using engine::audio::DeferredClip;

namespace {
ClipPtr silence(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(seconds * c->sampleRate), 0.0f);
    return c;
}
}  // namespace

TEST(DeferredClip, MadeOnceOnAWorkerWhenRequestedAndAtOnceByAWaiterOtherwise) {
    std::atomic<int> made{0};
    std::promise<void> go;
    std::shared_future<void> allowed = go.get_future().share();
    DeferredClip song("song", 2.0, [&] {
        allowed.wait();
        ++made;
        return silence("song", 2.0);
    });
    EXPECT_EQ(song.ready(), nullptr);
    song.request();
    song.request();
    EXPECT_EQ(song.ready(), nullptr);  // still being made
    go.set_value();
    const ClipPtr clip = song.get();
    EXPECT_EQ(song.ready(), clip);
    EXPECT_EQ(song.get(), clip);
    EXPECT_EQ(made.load(), 1);

    // Never requested: the first to wait makes it on its own thread.
    const auto caller = std::this_thread::get_id();
    std::thread::id maker;
    DeferredClip effect("effect", 0.5, [&] {
        maker = std::this_thread::get_id();
        return silence("effect", 0.5);
    });
    EXPECT_EQ(effect.get()->name, "effect");
    EXPECT_EQ(maker, caller);
}

TEST(DeferredClip, AMakerThatGivesNothingLeavesASilentClipOfTheName) {
    DeferredClip broken("broken", 1.0, [] { return ClipPtr(); });
    broken.request();
    const ClipPtr clip = broken.get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "broken");
    EXPECT_EQ(clip->frames(), 0u);
}
