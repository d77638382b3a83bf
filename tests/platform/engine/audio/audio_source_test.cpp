// Audio sources against the headless output: what plays, what a switched-off source does, how
// one-shots sit beside the clip, and clips ending in real time.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"
#include "engine/engine.h"
#include "support/one_scene_engine.h"

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::ClipPtr;
using engine::audio::HeadlessAudio;

namespace {
using testsupport::kFrame;

ClipPtr clip(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(seconds * c->sampleRate), 0.1f);
    return c;
}

struct AudioWorld : testsupport::OneSceneEngine {
    HeadlessAudio& out = static_cast<HeadlessAudio&>(engine.adoptSystem(std::make_unique<HeadlessAudio>()));
    AudioSource& source = engine.createObject("SoundManager").addComponent<AudioSource>();
    std::vector<std::string> heard() const {
        std::vector<std::string> names;
        for (const auto& s : out.starts()) names.push_back(s.clip + (s.oneShot ? " once" : ""));
        return names;
    }
};
}  // namespace

TEST(AudioSource, SwitchedOffIsSilentAndPlayOnStartResumesWhenSwitchedOn) {
    AudioWorld w;
    const ClipPtr music = clip("music", 10.0);
    w.source.setClip(music);
    w.source.playOnAwake = true;
    w.source.setEnabled(false);
    w.source.play();
    w.source.playOneShot(clip("click", 0.05));
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.source.oneShotsPlaying(), 0);
    EXPECT_TRUE(w.heard().empty());
    EXPECT_EQ(w.source.clip(), music);  // the clip is kept for when it comes back

    w.source.setEnabled(true);  // plays on start: the music starts over
    EXPECT_TRUE(w.source.isPlaying());
    w.source.playOneShot(clip("click", 1.0));
    // Switching off stops the clip and its one-shots at once; hiding the object does the same.
    w.source.setEnabled(false);
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.source.oneShotsPlaying(), 0);
    w.source.setEnabled(true);
    w.source.object().setActive(false);
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.heard(), (std::vector<std::string>{"music", "click once", "music"}));
}

TEST(AudioSource, OneShotsSoundBesideTheClipAtTheSourcesVolume) {
    AudioWorld w;
    const ClipPtr horn = clip("horn", 1.0);
    w.source.setClip(horn);
    w.source.setLoop(true);
    w.source.setVolume(0.5f);
    w.source.play();
    w.source.playOneShot(clip("cheer", 0.8));
    w.source.playOneShot(clip("tick", 0.05), 0.5f);
    EXPECT_EQ(w.source.clip(), horn);
    EXPECT_TRUE(w.source.isPlaying());
    ASSERT_NE(w.out.voice(w.source.id()), nullptr);
    EXPECT_EQ(w.out.voice(w.source.id())->clip, horn);
    EXPECT_EQ(w.source.oneShotsPlaying(), 2);
    EXPECT_FLOAT_EQ(w.out.starts()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(w.out.starts()[2].volume, 0.25f);
    // A new volume reaches what already sounds.
    w.source.setVolume(0.2f);
    EXPECT_FLOAT_EQ(w.out.voice(w.source.id())->params.volume, 0.2f);
    EXPECT_FLOAT_EQ(w.out.oneShots(w.source.id())[0].params.volume, 0.2f);
    // The short tick ends on its own; the cheer and the looping horn go on.
    w.frames(6);
    EXPECT_EQ(w.source.oneShotsPlaying(), 1);
    EXPECT_TRUE(w.source.isPlaying());
    // Stopping the clip leaves the one-shot alone.
    w.source.stop();
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.source.oneShotsPlaying(), 1);
}

TEST(AudioSource, AGroupVolumeIsOneCallOverEverySourceOfTheGroupNowAndLater) {
    using engine::audio::AudioGroup;
    AudioWorld w;  // w.source stays an effect
    AudioSource& music = w.engine.createObject("Music").addComponent<AudioSource>();
    music.setGroup(AudioGroup::Music);
    music.setVolume(0.8f);
    music.setClip(clip("music", 10.0));
    music.play();
    w.source.setVolume(0.5f);
    w.source.setClip(clip("horn", 10.0));
    w.source.play();

    engine::audio::setGroupVolume(w.engine, AudioGroup::Music, 0.0f);  // the music slider at 0
    EXPECT_FLOAT_EQ(w.out.heardVolume(music.id()), 0.0f) << "silent at once";
    EXPECT_FLOAT_EQ(w.out.heardVolume(w.source.id()), 0.5f) << "effects are another group";
    EXPECT_TRUE(music.isPlaying()) << "silenced, not stopped";
    engine::audio::setGroupVolume(w.engine, AudioGroup::Effects, 0.5f);
    w.source.playOneShot(clip("click", 0.05));
    EXPECT_FLOAT_EQ(w.out.heardVolume(w.source.id()), 0.25f);
    EXPECT_FLOAT_EQ(w.out.starts().back().volume, 0.25f) << "a one-shot started later follows too";
    EXPECT_EQ(w.out.starts().back().group, AudioGroup::Effects);

    engine::audio::setGroupVolume(w.engine, AudioGroup::Music, 2.0f);  // clamped
    EXPECT_FLOAT_EQ(w.out.heardVolume(music.id()), 0.8f);
    music.setGroup(AudioGroup::Effects);
    EXPECT_FLOAT_EQ(w.out.heardVolume(music.id()), 0.4f) << "a source that changes group follows its new one";
}

TEST(AudioSource, AClipThatDoesNotLoopEndsInRealTimeEvenWhilePaused) {
    AudioWorld w;
    w.source.setClip(clip("radio", 0.5));
    w.source.play();
    w.engine.time().timeScale = 0.0f;  // the pause dialog: audio runs on
    w.frames(29);                      // 0.483 s
    EXPECT_TRUE(w.source.isPlaying());
    EXPECT_NEAR(w.source.time(), 29 * kFrame, 1e-6);
    w.frames(2);  // 0.517 s
    EXPECT_FALSE(w.source.isPlaying());
    EXPECT_EQ(w.source.time(), 0.0);

    // Looping, it wraps and keeps playing; twice the pitch goes twice as fast.
    w.source.setLoop(true);
    w.source.setPitch(2.0f);
    w.source.play();
    w.frames(18);  // 0.3 s at double speed: 0.6 s of clip, wrapped to 0.1 s
    EXPECT_TRUE(w.source.isPlaying());
    EXPECT_NEAR(w.source.time(), 0.1, 1e-4);
}

TEST(AudioSource, AnotherClipStopsThePlayingOneAndNoOutputMeansSilence) {
    AudioWorld w;
    w.source.setClip(clip("background", 5.0));
    w.source.play();
    w.source.setClip(clip("radio 1", 5.0));
    EXPECT_FALSE(w.source.isPlaying());
    w.source.play();
    EXPECT_EQ(w.out.voice(w.source.id())->clip->name, "radio 1");

    engine::Engine bare;  // no audio output at all: nothing plays, nothing breaks
    auto& s = bare.createObject("s").addComponent<AudioSource>();
    s.setClip(clip("x", 1.0));
    s.play();
    s.playOneShot(clip("y", 1.0));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST(AudioSource, ASongPlayedWithoutSoundIsNeverMadeButEndsWhenItWould) {
    AudioWorld w;
    int made = 0;
    auto song = std::make_shared<engine::audio::DeferredClip>("radio: night drive", 0.5, [&] {
        ++made;
        return clip("radio: night drive", 0.5);
    });
    w.source.setClip(song);
    EXPECT_EQ(w.source.clip(), nullptr);
    w.source.play();
    EXPECT_TRUE(w.source.isPlaying());
    EXPECT_EQ(w.heard(), (std::vector<std::string>{"radio: night drive"}));
    w.frames(29);
    EXPECT_TRUE(w.source.isPlaying());
    w.frames(2);  // past its half second
    EXPECT_FALSE(w.source.isPlaying());
    // An ordinary clip takes its place, and back again.
    w.source.setClip(clip("horn", 1.0));
    EXPECT_EQ(w.source.deferredClip(), nullptr);
    w.source.setClip(song);
    w.source.setLoop(true);
    w.source.play();
    w.frames(60);
    EXPECT_TRUE(w.source.isPlaying());
    EXPECT_EQ(made, 0);
}
