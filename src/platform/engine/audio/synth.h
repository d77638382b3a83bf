// A small synthesiser for the clips the game makes in code: wavetable instruments with envelopes,
// noise, drums, filters and an echo, written into buffers that can wrap round so loops are
// seamless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(float midi);

// Attack, decay, sustain level and release, in seconds (sustain 0..1).
struct Envelope {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
    // Level at `t` seconds after the note starts, for a note held `held` seconds.
    float at(float t, float held) const;
    float tail() const { return release; }
};

// A pitched instrument: a single cycle made of harmonics (multiple, amplitude), an envelope,
// vibrato and a brightness that fades (upper harmonics die first, as on a struck string).
struct Instrument {
    std::vector<std::pair<int, float>> harmonics{{1, 1.0f}};
    Envelope envelope;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float detuneCents = 0.0f;   // a second voice this far up, for chorus width (0: none)
    float brightnessDecay = 0.0f;  // per second: how fast the upper harmonics fade
    float pitchDropCents = 0.0f;   // a start this far sharp that settles (plucks, horns)
    float pitchDropTime = 0.03f;
};

// Interleaved float samples with optional wrap-round: writing past the end of a looping buffer
// lands at its start, so notes and echoes that cross the loop point carry over.
class Buffer {
public:
    Buffer(double seconds, int channels = 1, int sampleRate = 44100, bool loop = false);
    Buffer(size_t frames, int channels, int sampleRate, bool loop);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    size_t frames() const { return frames_; }
    bool loops() const { return loop_; }
    double seconds() const { return static_cast<double>(frames_) / rate_; }

    void add(std::int64_t frame, int channel, float v);
    // Adds to both sides of a stereo buffer with a constant-power pan (-1 left .. +1 right).
    void addPanned(std::int64_t frame, float v, float pan);
    // Adds `v` times the left and right gains (mono buffers take `v`).
    void addPair(std::int64_t frame, float v, float left, float right);
    float& at(size_t frame, int channel) { return data_[frame * channels_ + channel]; }
    std::vector<float>& data() { return data_; }

    // --- writing sounds
    void note(const Instrument& ins, double start, double held, float midi, float gain, float pan = 0.0f);
    // Pitched sine that falls from `fromHz` to `toHz` (kick drums, whooshes, tyre chirps).
    void sweep(double start, double length, float fromHz, float toHz, float gain, float decayPerSecond,
               float pan = 0.0f);
    // White noise through a band-pass resonator around `centreHz` (snares, hats, hiss).
    void noise(double start, double length, float centreHz, float q, float gain, float decayPerSecond,
               float attack = 0.001f, float pan = 0.0f, std::uint32_t seed = 1);
    // --- drums, tuned to sit under the music
    void kick(double start, float gain);
    void snare(double start, float gain, float pan = 0.0f);
    void hat(double start, float gain, bool open = false, float pan = 0.0f);

    // --- processing, the whole buffer (wrapping when it loops)
    void lowpass(float cutoffHz);
    void highpass(float cutoffHz);
    void echo(double delay, float feedback, float mix);
    // Scales so the loudest sample is `peak`.
    void normalize(float peak = 0.8f);
    // Soft saturation for warmth: tanh(drive · x) / tanh(drive).
    void saturate(float drive);
    // Fades the last `seconds` into the first ones so a recorded loop has no seam.
    void crossfadeLoop(double seconds);
    void fadeIn(double seconds);
    void fadeOut(double seconds);

    ClipPtr toClip(std::string name) const;

private:
    int rate_, channels_;
    size_t frames_;
    bool loop_;
    std::vector<float> data_;
};

// Mixes `src` into `dst` from `atSeconds` on, times `gain`.
void mix(Buffer& dst, const Buffer& src, double atSeconds, float gain);

}  // namespace engine::audio::synth
