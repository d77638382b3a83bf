// AudioSource: its settings, and what it asks of the engine's audio output. Without an output
// (a test that does not care for sound) it is silent and plays nothing.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine::audio {
namespace {
// Keeps a source's settings and turns component calls into calls on the engine's output, which is
// looked up each time and told the source's id. The counter is atomic, so sources made on
// different threads still get different ids. Settings are stored even without an output, and go
// along with the next play. At most one of clip_ and deferred_ is set.
SourceId nextSourceId() {
    static std::atomic<SourceId> next{1};
    return next++;
}
}  // namespace

AudioSource::AudioSource() : id_(nextSourceId()) {}

AudioSource::~AudioSource() = default;

AudioOutput* AudioSource::output() const { return AudioOutput::of(engine()); }

void AudioSource::setClip(ClipPtr clip) {
    // Setting the clip it already has lets it play on. The deferred_ test matters for a null clip,
    // which equals clip_ while a deferred one is set and must still clear it.
    if (clip == clip_ && !deferred_) return;
    if (isPlaying()) stop();
    clip_ = std::move(clip);
    deferred_ = nullptr;
}

void AudioSource::setClip(DeferredClipPtr clip) {
    if (clip == deferred_ && !clip_) return;
    if (isPlaying()) stop();
    deferred_ = std::move(clip);
    clip_ = nullptr;
}

void AudioSource::setVolume(float v) {
    // NaN is caught first because std::clamp would let it through.
    params_.volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (auto* out = output()) out->setParams(id_, params_);
}

void AudioSource::setPitch(float p) {
    params_.pitch = std::isnan(p) ? 1.0f : std::clamp(p, 0.05f, 4.0f);
    if (auto* out = output()) out->setParams(id_, params_);
}

void AudioSource::setLoop(bool on) {
    params_.loop = on;
    if (auto* out = output()) out->setParams(id_, params_);
}

void AudioSource::setGroup(AudioGroup group) {
    params_.group = group;
    if (auto* out = output()) out->setParams(id_, params_);
}

void AudioSource::play() {
    // A disabled source drops the request; it is not remembered for when the source is enabled.
    if (!isActiveAndEnabled() || (!clip_ && !deferred_)) return;
    auto* out = output();
    if (!out) return;
    if (deferred_) out->playDeferred(id_, deferred_, params_);
    else out->play(id_, clip_, params_);
}

void AudioSource::stop() {
    if (auto* out = output()) out->stop(id_);
}

bool AudioSource::isPlaying() const {
    const auto* out = output();
    return out && out->isPlaying(id_);
}

double AudioSource::time() const {
    const auto* out = output();
    return out ? out->position(id_) : 0.0;
}

void AudioSource::playOneShot(ClipPtr clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    if (auto* out = output()) out->playOneShot(id_, std::move(clip), params_, std::max(0.0f, volumeScale));
}

int AudioSource::oneShotsPlaying() const {
    const auto* out = output();
    return out ? out->oneShotsPlaying(id_) : 0;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    // One-shots go silent too, unlike with stop(), which ends only the voice.
    if (auto* out = output()) out->stopAll(id_);
}

void AudioSource::onDestroy() {
    if (auto* out = output()) out->release(id_);
}

}  // namespace engine::audio
