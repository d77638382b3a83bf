// AudioOutput: where audio sources send their sounds. Each source has one voice of its own (its
// clip, replaced when it starts another) and any number of one-shots beside it. Implemented by
// HeadlessAudio (bookkeeping only) and by the SDL mixer backend.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/deferred_clip.h"
#include "engine/engine_system.h"

namespace engine::audio {

using SourceId = std::uint64_t;

struct VoiceParams {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate: 2 is an octave up and twice as fast
    bool loop = false;
};

class AudioOutput : public EngineSystem {
public:
    // The source's own voice: starts `clip` from its beginning, replacing what the voice played.
    virtual void play(SourceId source, ClipPtr clip, const VoiceParams& params) = 0;
    // The same with a clip made on demand. An output that is heard has it made and starts it
    // once it is done, the voice playing (silently) meanwhile; one that only keeps the books
    // never makes it.
    virtual void playDeferred(SourceId source, DeferredClipPtr clip, const VoiceParams& params) = 0;
    virtual void stop(SourceId source) = 0;
    virtual bool isPlaying(SourceId source) const = 0;
    // Seconds into the clip of the source's voice; 0 when it plays nothing.
    virtual double position(SourceId source) const = 0;
    // New volume, pitch or loop for the playing voice; the volume also reaches the one-shots.
    virtual void setParams(SourceId source, const VoiceParams& params) = 0;
    // Plays `clip` once beside the voice at the source's volume times `volumeScale`.
    virtual void playOneShot(SourceId source, ClipPtr clip, float sourceVolume, float volumeScale) = 0;
    virtual int oneShotsPlaying(SourceId source) const = 0;
    // Silences everything of the source: its voice and its one-shots.
    virtual void stopAll(SourceId source) = 0;
    // The source is gone; what it held can be given to others.
    virtual void release(SourceId source) { stopAll(source); }
};

}  // namespace engine::audio
