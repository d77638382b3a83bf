// AudioOutput: where audio sources send their sounds. Each source has one voice of its own (its
// clip, replaced when it starts another) and any number of one-shots beside it. Implemented by
// HeadlessAudio (bookkeeping only) and by the SDL mixer backend.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/deferred_clip.h"
#include "engine/engine_system.h"

namespace engine {
class Engine;
}

namespace engine::audio {

using SourceId = std::uint64_t;

// What a sound is, for the player's volume settings: each group has one volume over all its sources.
enum class AudioGroup : std::uint8_t { Effects, Music };
inline constexpr std::size_t kAudioGroupCount = 2;

struct VoiceParams {
    float volume = 1.0f;  // 0..1, the source's own; the group's volume comes on top
    float pitch = 1.0f;   // playback rate: 2 is an octave up and twice as fast
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;
};

class AudioOutput : public EngineSystem {
public:
    // The engine's output; null when the run has none (then nothing is heard).
    static AudioOutput* of(const Engine& engine);

    // A group's volume (0..1) multiplies every source of the group, its voice and its one-shots,
    // those playing now and those started later.
    virtual void setGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const { return groupVolumes_[static_cast<std::size_t>(group)]; }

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
    // New volume, pitch, loop or group for the playing voice; volume and group also reach the
    // one-shots.
    virtual void setParams(SourceId source, const VoiceParams& params) = 0;
    // Plays `clip` once beside the voice at the source's volume times `volumeScale`, in the
    // source's group.
    virtual void playOneShot(SourceId source, ClipPtr clip, const VoiceParams& sourceParams, float volumeScale) = 0;
    virtual int oneShotsPlaying(SourceId source) const = 0;
    // Silences everything of the source: its voice and its one-shots.
    virtual void stopAll(SourceId source) = 0;
    // The source is gone; what it held can be given to others.
    virtual void release(SourceId source) { stopAll(source); }

private:
    std::array<float, kAudioGroupCount> groupVolumes_{1.0f, 1.0f};
};

// The volume setting of a group in one call (a settings slider); nothing without an output.
void setGroupVolume(Engine& engine, AudioGroup group, float volume);

}  // namespace engine::audio
