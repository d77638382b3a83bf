// The output's group volumes, kept here so every output (headless or a device) answers alike.
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine::audio {

AudioOutput* AudioOutput::of(const Engine& engine) { return engine.findSystem<AudioOutput>(); }

void AudioOutput::setGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[static_cast<std::size_t>(group)] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void setGroupVolume(Engine& engine, AudioGroup group, float volume) {
    if (auto* out = AudioOutput::of(engine)) out->setGroupVolume(group, volume);
}

}  // namespace engine::audio
