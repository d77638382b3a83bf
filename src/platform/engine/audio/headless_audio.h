// HeadlessAudio: an audio output that plays nothing but keeps the books: which clip each source
// plays, its one-shots, and how far each has got, moved on by the frames' real time so that a
// clip that does not loop ends when it would have.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine::audio {

class HeadlessAudio : public AudioOutput {
public:
    struct Voice {
        ClipPtr clip;
        double position = 0.0;  // seconds into the clip
        VoiceParams params;
        float volumeScale = 1.0f;  // one-shots: their share of the source's volume
        DeferredClipPtr deferred;  // instead of `clip`, never made here
        double length() const { return clip ? clip->length() : deferred->length(); }
    };
    // Every start, in order, for tests that ask what was heard.
    struct Start {
        SourceId source;
        std::string clip;
        bool oneShot;
        float volume;  // heard: the source's volume times the one-shot's scale times the group's
        AudioGroup group;
    };

    void play(SourceId source, ClipPtr clip, const VoiceParams& params) override;
    void playDeferred(SourceId source, DeferredClipPtr clip, const VoiceParams& params) override;
    void stop(SourceId source) override;
    bool isPlaying(SourceId source) const override;
    double position(SourceId source) const override;
    void setParams(SourceId source, const VoiceParams& params) override;
    void playOneShot(SourceId source, ClipPtr clip, const VoiceParams& sourceParams, float volumeScale) override;
    int oneShotsPlaying(SourceId source) const override;
    void stopAll(SourceId source) override;
    void release(SourceId source) override;

    // Audio runs in real time: pauses of the game clock do not hold it.
    void afterUpdate(float /*dt*/, float unscaledDt) override { advance(unscaledDt); }
    void advance(double seconds);

    const Voice* voice(SourceId source) const;
    // How loud the source's voice is heard now: its volume times its group's; 0 when silent.
    float heardVolume(SourceId source) const;
    const std::vector<Voice>& oneShots(SourceId source) const;
    const std::vector<Start>& starts() const { return starts_; }
    void clearStarts() { starts_.clear(); }

private:
    struct SourceState {
        bool playing = false;
        Voice voice;
        std::vector<Voice> oneShots;
    };
    std::map<SourceId, SourceState> sources_;
    std::vector<Start> starts_;
};

}  // namespace engine::audio
