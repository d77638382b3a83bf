// The SDL2_mixer output on SDL's dummy driver (no sound device needed), and a machine where no
// driver opens at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "backends/sdl/audio_mixer.h"
#include "engine/log.h"
#include "support/temp_folder.h"

using engine::audio::AudioClip;
using engine::audio::ClipPtr;
using engine::sdl::MixerAudio;

namespace {
ClipPtr tone(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    const size_t n = static_cast<size_t>(seconds * c->sampleRate);
    for (size_t i = 0; i < n; ++i) c->samples.push_back(0.2f * ((i / 50) % 2 ? 1.0f : -1.0f));
    return c;
}
}  // namespace

TEST(MixerAudio, PlaysClipsAndOneShotsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudio audio;
    ASSERT_TRUE(audio.opened());
    const ClipPtr loop = tone("engine", 0.25), shot = tone("click", 0.05);
    audio.play(1, loop, {0.8f, 1.5f, true});
    audio.playOneShot(1, shot, {0.8f}, 1.0f);  // the mixer loads the clip's WAV form for this
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.oneShotsPlaying(1), 1);
    audio.play(2, tone("radio", 0.05), {1.0f, 1.0f, false});
    // The dummy driver runs in real time; give it time to play the short clips through.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio.afterUpdate(0.3f, 0.3f);
    EXPECT_TRUE(audio.isPlaying(1));  // looping
    EXPECT_GT(audio.position(1), 0.0);
    EXPECT_EQ(audio.oneShotsPlaying(1), 0);
    EXPECT_FALSE(audio.isPlaying(2));
    audio.stopAll(1);
    EXPECT_FALSE(audio.isPlaying(1));
}

TEST(MixerAudio, TheSourcesVoiceReachesTheDeviceResampledAndAtItsGroupsVolume) {
    // The disk driver writes what the device would play to a file, as 16-bit samples.
    const testsupport::TempFolder folder("busgame-audio");
    const auto file = folder / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        MixerAudio audio;
        ASSERT_TRUE(audio.opened());
        audio.setGroupVolume(engine::audio::AudioGroup::Music, 0.5f);
        audio.play(1, tone("engine", 0.25), {1.0f, 0.7f, true, engine::audio::AudioGroup::Music});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | (bytes[i + 1] << 8));
        peak = std::max(peak, std::abs(v));
    }
    // The clip's 0.2 at its group's half volume: about 0.1 of full scale (the mixer's volume steps
    // are 1/128).
    EXPECT_NEAR(peak / 32767.0, 0.1, 0.01);
}

TEST(MixerAudio, ASongIsMadeWhenPlayedAndStartsOnceItIsDone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudio audio;
    ASSERT_TRUE(audio.opened());
    std::promise<void> go;
    std::shared_future<void> allowed = go.get_future().share();
    auto song = std::make_shared<engine::audio::DeferredClip>("menu music", 2.0, [=] {
        allowed.wait();
        return tone("menu music", 2.0);
    });
    audio.playDeferred(1, song, {1.0f, 1.0f, true});
    // Being made: the voice counts as playing, silently, from its start.
    audio.afterUpdate(0.1f, 0.1f);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.position(1), 0.0);
    go.set_value();
    song->get();
    audio.afterUpdate(0.0f, 0.0f);  // the first frame after it is made starts it
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_GT(audio.position(1), 0.0);

    // Stopped while it is being made, it does not start when it is done.
    std::promise<void> go2;
    std::shared_future<void> allowed2 = go2.get_future().share();
    auto other = std::make_shared<engine::audio::DeferredClip>("background music", 2.0, [=] {
        allowed2.wait();
        return tone("background music", 2.0);
    });
    audio.playDeferred(2, other, {1.0f, 1.0f, true});
    audio.stop(2);
    go2.set_value();
    other->get();
    audio.afterUpdate(0.0f, 0.0f);
    EXPECT_FALSE(audio.isPlaying(2));
}

TEST(MixerAudio, WithoutADeviceItKeepsTheBooksAfterOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    MixerAudio audio;
    EXPECT_FALSE(audio.opened());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no sound device"), std::string::npos);
    audio.play(1, tone("music", 1.0), {});
    EXPECT_TRUE(audio.isPlaying(1));
    audio.afterUpdate(1.1f, 1.1f);
    EXPECT_FALSE(audio.isPlaying(1));
    // Nothing is heard, so a song is never made.
    auto song = std::make_shared<engine::audio::DeferredClip>("menu music", 2.0, [] {
        ADD_FAILURE() << "made without a device";
        return tone("menu music", 2.0);
    });
    audio.playDeferred(2, song, {1.0f, 1.0f, true});
    audio.afterUpdate(0.1f, 0.1f);
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_EQ(song->ready(), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
