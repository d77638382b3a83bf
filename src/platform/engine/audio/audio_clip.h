// AudioClip: a sound held as PCM samples (float, interleaved), made in code, and its WAV form for
// mixers that load files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;            // 1 mono, 2 stereo (left, right interleaved)
    std::vector<float> samples;  // -1..1

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
    // Sample of `channel` at `frame`; a mono clip answers every channel.
    float sample(size_t frame, int channel) const {
        return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel % channels)];
    }
    // The clip as a 16-bit PCM WAV file in memory (samples clipped to -1..1).
    std::vector<std::uint8_t> toWav() const;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine::audio
