// MixerAudio: the audio output on SDL2_mixer. Each source gets a channel of its own, on which its
// clip is resampled as it plays (so the engine note can change pitch); one-shots go to free
// channels. Without a sound device it keeps the books silently, after one line in the log.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/headless_audio.h"

struct Mix_Chunk;

namespace engine::sdl {

class MixerAudio : public audio::HeadlessAudio {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // A device was opened and sound is heard.
    bool opened() const { return opened_; }

    void play(audio::SourceId source, audio::ClipPtr clip, const audio::VoiceParams& params) override;
    void playDeferred(audio::SourceId source, audio::DeferredClipPtr clip, const audio::VoiceParams& params) override;
    void stop(audio::SourceId source) override;
    bool isPlaying(audio::SourceId source) const override;
    double position(audio::SourceId source) const override;
    void setParams(audio::SourceId source, const audio::VoiceParams& params) override;
    void playOneShot(audio::SourceId source, audio::ClipPtr clip, const audio::VoiceParams& sourceParams,
                     float volumeScale) override;
    int oneShotsPlaying(audio::SourceId source) const override;
    void stopAll(audio::SourceId source) override;
    void release(audio::SourceId source) override;
    void afterUpdate(float dt, float unscaledDt) override;
    // Sets every channel of the group at once, the playing voices and one-shots included.
    void setGroupVolume(audio::AudioGroup group, float volume) override;

    struct Stream;  // a source's voice as the mixer thread reads it

private:
    int channelFor(audio::SourceId source);
    int freeChannel();
    Mix_Chunk* chunkFor(const audio::ClipPtr& clip);
    void halt(audio::SourceId source);
    void startStream(audio::SourceId source, const audio::ClipPtr& clip, const audio::VoiceParams& params);

    bool opened_ = false;
    int rate_ = 0, channels_ = 0;
    int reserved_ = 0, allocated_ = 0;
    std::vector<std::uint8_t> silence_;
    Mix_Chunk* silentChunk_ = nullptr;
    std::map<audio::SourceId, int> sourceChannel_;
    std::vector<int> freeReserved_;
    std::map<audio::SourceId, std::unique_ptr<Stream>> streams_;
    struct Waiting {  // a voice whose clip is still being made
        audio::DeferredClipPtr clip;
        audio::VoiceParams params;
    };
    std::map<audio::SourceId, Waiting> waiting_;
    struct OneShot {
        audio::SourceId source;
        int channel;
        Mix_Chunk* chunk;
        float sourceVolume;
        float volumeScale;
        audio::AudioGroup group;
    };
    int heard(float volume, audio::AudioGroup group) const;  // the mixer's channel volume
    std::vector<OneShot> oneShots_;
    struct Loaded {
        audio::ClipPtr clip;  // keeps the key alive
        Mix_Chunk* chunk;
    };
    std::map<const audio::AudioClip*, Loaded> chunks_;
};

}  // namespace engine::sdl
