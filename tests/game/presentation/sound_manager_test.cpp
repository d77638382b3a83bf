// The sound manager's two channels through scene start, pause and resume, the sliders and the
// radio, as the headless output hears them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "core/settings_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/headless_audio.h"
#include "engine/engine.h"
#include "presentation/SoundManager.h"
#include "scenes/spawn_sound_manager.h"

namespace {

using engine::audio::AudioSource;
using engine::audio::ClipPtr;
using engine::audio::HeadlessAudio;

// The tests recognise a sound by this name. The samples are a constant 0.1 and would last five
// seconds at 44.1 kHz in mono, so a clip does not run out within the single frame the rig runs.
ClipPtr clip(const std::string& name) {
    auto c = std::make_shared<engine::audio::AudioClip>();
    c->name = name;
    c->samples.assign(44100 * 5, 0.1f);
    return c;
}

// A song as the game has them: made only where it is heard, which the headless output never is.
engine::audio::DeferredClipPtr song(const std::string& name) {
    // The maker keeps its own copy of the name, since it may be called long after the argument is
    // gone.
    return std::make_shared<engine::audio::DeferredClip>(name, 5.0, [name] { return clip(name); });
}

// A scene's sound manager with short named clips, started with the stored volumes given.
struct SoundRig {
    engine::Engine engine;
    // Initialised from the engine, so the engine has to stay declared above it. The engine owns
    // the output; the cast is valid because the object passed in is the one just made.
    HeadlessAudio& out = static_cast<HeadlessAudio&>(engine.adoptSystem(std::make_unique<HeadlessAudio>()));
    game::SoundManager* sound = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;

    // Volumes, channels and clips are all in place before the one frame at the end, in which the
    // scene starts. Volumes stored after that frame would not test the start at all.
    SoundRig(float storedSound, float storedMusic, int radioTracks = 3) {
        engine.settings().set(game::keys::sound, storedSound);
        engine.settings().set(game::keys::music, storedMusic);
        auto& o = engine.createObject("SoundManager");
        music = &o.addComponent<AudioSource>();
        music->setLoop(true);
        // Lets the music channel start the clip it holds whenever it is switched on, which the
        // tests of the slider and of resume count on.
        music->playOnAwake = true;
        effects = &o.addComponent<AudioSource>();
        sound = &o.addComponent<game::SoundManager>();
        sound->source1 = music;
        sound->source2 = effects;
        sound->buttonclick = clip("click");
        sound->HornSoundclip = clip("horn");
        sound->hurrahSound = clip("cheer");
        sound->signalClip = clip("tick");
        sound->traficHorn = clip("traffic horn");
        sound->background = song("driving music");
        // With radioTracks at 0 the list stays empty, for the test of a radio without songs.
        for (int i = 0; i < radioTracks; ++i) sound->radiosounds.push_back(song("radio " + std::to_string(i)));
        engine.runFrame(1.0 / 60);
    }
    // What has started since the last call, by clip name.
    std::vector<std::string> heard() {
        std::vector<std::string> names;
        for (const auto& s : out.starts()) names.push_back(s.clip);
        // Emptying the list makes each call report only what is new, so a test can also call this
        // just to drop the sounds of its setup.
        out.clearStarts();
        return names;
    }
    // Every effect the manager offers, for checking that a channel that is off lets none of them
    // through.
    void allEffects() {
        sound->ButtonClickSound();
        sound->HornSound();
        sound->signalBlinkSounds();
        sound->ChildHurrah();
        sound->TraficHornSound();
    }
    // Only writes the settings, as a slider does; the channels follow when ResetAudioSources is
    // called.
    void store(float soundVolume, float musicVolume) {
        engine.settings().set(game::keys::sound, soundVolume);
        engine.settings().set(game::keys::music, musicVolume);
    }
};

using Names = std::vector<std::string>;

TEST(SoundManager, EffectsStoredAtZeroStaySilentThroughStartPauseAndResume) {
    SoundRig r(0.0f, 1.0f);
    EXPECT_FALSE(r.effects->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(r.effects->volume(), 0.0f);
    // Resume must look at the stored volume and not simply switch both channels on. Several rounds
    // also catch a state that slips only after the first.
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The argument says whether sound is on: false pauses, true resumes.
        r.sound->SoundPause(false);
        r.sound->SoundPause(true);
        EXPECT_FALSE(r.effects->isActiveAndEnabled()) << cycle;
        EXPECT_TRUE(r.music->isActiveAndEnabled()) << cycle;
    }
    r.heard();
    r.allEffects();
    EXPECT_EQ(r.heard(), Names{});
}

TEST(SoundManager, MusicStoredAtZeroTakesTheBackgroundSilentlyUntilTheSliderMoves) {
    SoundRig r(1.0f, 0.0f);
    EXPECT_FALSE(r.music->isActiveAndEnabled());
    r.sound->SetBackClip();
    // The channel is off yet already holds the song. It is the same deferred clip and not a copy.
    EXPECT_EQ(r.music->deferredClip(), r.sound->background);
    EXPECT_EQ(r.heard(), Names{});
    r.store(1.0f, 0.6f);
    r.sound->ResetAudioSources();
    EXPECT_TRUE(r.music->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(r.music->volume(), 0.6f);
    EXPECT_EQ(r.heard(), Names{"driving music"}) << "the channel starts the clip it holds when it comes on";
}

TEST(SoundManager, ASliderAtZeroSwitchesItsChannelOffAndAboveZeroBackOn) {
    SoundRig r(0.8f, 0.8f);
    struct Step {
        float sound, music;
        bool effectsOn, musicOn;
    };
    // The steps run on one manager, so each starts from the state the last one left: effects go
    // off, on, off and on again, and music goes off at step three, on at step four, then off and
    // on once more with the effects.
    const Step steps[] = {{0.0f, 0.8f, false, true}, {0.3f, 0.8f, true, true}, {0.3f, 0.0f, true, false},
                          {0.3f, 0.45f, true, true}, {0.0f, 0.0f, false, false}, {1.0f, 1.0f, true, true}};
    for (const Step& s : steps) {
        r.store(s.sound, s.music);
        r.sound->ResetAudioSources();
        EXPECT_EQ(r.effects->isActiveAndEnabled(), s.effectsOn) << s.sound;
        EXPECT_EQ(r.music->isActiveAndEnabled(), s.musicOn) << s.music;
        // The volume is written even when the channel is switched off, so it reads 0 there and not
        // the last audible value.
        EXPECT_FLOAT_EQ(r.effects->volume(), s.sound);
        EXPECT_FLOAT_EQ(r.music->volume(), s.music);
    }
}

TEST(SoundManager, AStartingSceneAppliesTheStoredVolumesFromItsFirstSound) {
    struct Case {
        float sound, music;
        bool effectsOn, musicOn;
    };
    const Case cases[] = {{0.4f, 0.7f, true, true}, {0.0f, 0.25f, false, true}, {0.6f, 0.0f, true, false},
                          {1.0f, 1.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + " / " + std::to_string(c.music));
        // A fresh engine for each case, as only the start of a scene is tested here, not a change
        // from one volume to another.
        SoundRig r(c.sound, c.music);
        EXPECT_FLOAT_EQ(r.effects->volume(), c.sound);
        EXPECT_FLOAT_EQ(r.music->volume(), c.music);
        EXPECT_EQ(r.effects->isActiveAndEnabled(), c.effectsOn);
        EXPECT_EQ(r.music->isActiveAndEnabled(), c.musicOn);
        r.heard();
        r.sound->ButtonClickSound();
        if (c.effectsOn) {
            // Asserted before the list is indexed; without a start there would be no element to
            // read.
            ASSERT_EQ(r.out.starts().size(), 1u);
            // The volume the output was given, not just the one set on the channel: a stored 0.4
            // must be heard as 0.4 from the first click on.
            EXPECT_FLOAT_EQ(r.out.starts()[0].volume, c.sound) << "the first click";
        } else {
            EXPECT_TRUE(r.out.starts().empty());
        }
    }
}

TEST(SoundManager, PauseSwitchesBothChannelsOffAndResumeBackOnAtTheStoredVolumes) {
    SoundRig r(0.4f, 0.7f);
    r.heard();

    r.sound->SetBackClip();
    EXPECT_EQ(r.heard(), Names{"driving music"});
    r.sound->SoundPause(false);
    EXPECT_FALSE(r.effects->isActiveAndEnabled());
    EXPECT_FALSE(r.music->isActiveAndEnabled());
    // Switching the channel off also stops the song, which is why resume has to start it again.
    EXPECT_FALSE(r.music->isPlaying());
    r.allEffects();
    EXPECT_EQ(r.heard(), Names{});

    r.sound->SoundPause(true);
    EXPECT_TRUE(r.effects->isActiveAndEnabled());
    EXPECT_TRUE(r.music->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(r.effects->volume(), 0.4f);
    EXPECT_FLOAT_EQ(r.music->volume(), 0.7f);
    // One new start, made by resume itself: SetBackClip is not called a second time.
    EXPECT_EQ(r.heard(), Names{"driving music"}) << "the music comes back with the game";
    r.sound->ButtonClickSound();
    // The list was emptied by the check above, so the click is its only entry.
    ASSERT_EQ(r.out.starts().size(), 1u);
    EXPECT_FLOAT_EQ(r.out.starts()[0].volume, 0.4f);
}

TEST(SoundManager, TheRadioPlaysTracksInOrderThenOnePressOnlyWraps) {
    SoundRig r(1.0f, 1.0f);
    r.sound->SetBackClip();
    r.heard();
    // Three tracks: presses one to three play 0, 1 and 2, the fourth starts nothing and only goes
    // back to the beginning, and the fifth plays 0 again. The comparison is exact, so a press that
    // also restarted the driving music would fail.
    const Names expected[] = {{"radio 0"}, {"radio 1"}, {"radio 2"}, {}, {"radio 0"}, {"radio 1"}};
    for (const Names& e : expected) {
        r.sound->RadioSounds();
        EXPECT_EQ(r.heard(), e);
    }
    // After the sixth press the radio's track has taken the place of the driving music on the same
    // channel.
    EXPECT_EQ(r.music->deferredClip()->name(), "radio 1");
    EXPECT_TRUE(r.music->isPlaying());
}

TEST(SoundManager, WithNoRadioTracksTheRadioChangesNothing) {
    SoundRig r(1.0f, 1.0f, 0);
    r.sound->SetBackClip();
    r.heard();
    // Pressed more than once, so that a counter moving on without any tracks would be noticed
    // below.
    for (int i = 0; i < 3; ++i) r.sound->RadioSounds();
    EXPECT_EQ(r.heard(), Names{});
    EXPECT_EQ(r.music->deferredClip()->name(), "driving music");
    EXPECT_EQ(r.sound->count, 0);
}

TEST(SoundManager, OneShotsSoundTogetherWithAHeldHorn) {
    SoundRig r(1.0f, 1.0f);
    r.sound->HornSound();
    r.sound->ButtonClickSound();
    r.sound->signalBlinkSounds();
    r.sound->ChildHurrah();
    r.sound->TraficHornSound();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(r.heard(), (Names{"horn", "click", "tick", "cheer", "traffic horn"}));
    EXPECT_TRUE(r.effects->isPlaying());
    // Five sounds started, but the horn plays as the channel's own clip, so only the click, tick,
    // cheer and traffic horn count as one-shots.
    EXPECT_EQ(r.effects->oneShotsPlaying(), 4);
    r.sound->HornSoundoff();
    EXPECT_FALSE(r.effects->isPlaying());
    // Letting go of the horn stops it but leaves its clip on the channel.
    EXPECT_EQ(r.effects->clip(), r.sound->HornSoundclip);
}

TEST(SpawnSoundManager, MakesTheNamedObjectWithBothChannelsAndTheGamesClips) {
    engine::Engine e;
    auto& out = static_cast<HeadlessAudio&>(e.adoptSystem(std::make_unique<HeadlessAudio>()));
    // Both volumes are above zero, so a silent music channel below is due to the way it was
    // spawned and not to the settings.
    e.settings().set(game::keys::sound, 1.0f);
    e.settings().set(game::keys::music, 1.0f);
    auto& scene = e.createObject("scene");
    const game::SoundManagerParts play = game::spawnSoundManager(scene);
    // A second manager in the same scene, differing only in menuMusic, so both kinds start in the
    // same frame.
    const game::SoundManagerParts menu = game::spawnSoundManager(scene, {.menuMusic = true});
    e.runFrame(1.0 / 60);
    // With two managers spawned, the lookup by name finds the first.
    EXPECT_EQ(e.findByName(game::names::object::soundManager), play.root);
    EXPECT_EQ(play.manager->source1, play.music);
    EXPECT_EQ(play.manager->source2, play.effects);
    for (const ClipPtr& c : {play.manager->buttonclick, play.manager->HornSoundclip, play.manager->hurrahSound,
                             play.manager->signalClip, play.manager->traficHorn})
        EXPECT_TRUE(c && c->length() > 0.0) << "every clip is there";
    // Asserted because the lines below go through this pointer.
    ASSERT_TRUE(play.manager->background);
    EXPECT_GT(play.manager->background->length(), 0.0);
    EXPECT_EQ(play.manager->radiosounds.size(), 3u);
    // The length above is known without making the song; ready() stays null until its samples
    // exist.
    EXPECT_EQ(play.manager->background->ready(), nullptr) << "no song is made where nothing is heard";
    EXPECT_FALSE(play.music->isPlaying()) << "the play scene's music waits for the hand-over";
    EXPECT_TRUE(menu.music->isPlaying()) << "a menu's music plays from the start";
    EXPECT_TRUE(menu.music->loop());
    // One start for both managers together: the menu's music, and nothing from the play scene's.
    ASSERT_EQ(out.starts().size(), 1u);
}

}  // namespace
