// Bookkeeping of voices and one-shots without a device.
#include "engine/audio/headless_audio.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

// Keeps, per source, one voice and a list of one-shots whose positions move only when advance() is
// called. Starting a sound also adds an entry to starts_, with the volume as it was at that
// moment, group volume included. Stopping clears only the playing flag and leaves the voice
// stored, so queries go through voice(), which hides a stopped one. A source gets its entry on its
// first sound, and release() removes it.
void HeadlessAudio::play(SourceId source, ClipPtr clip, const VoiceParams& params) {
    if (!clip) return;
    SourceState& s = sources_[source];
    s.voice = Voice{clip, 0.0, params, 1.0f, nullptr};
    s.playing = true;
    starts_.push_back({source, clip->name, false, params.volume * groupVolume(params.group), params.group});
}

void HeadlessAudio::playDeferred(SourceId source, DeferredClipPtr clip, const VoiceParams& params) {
    if (!clip) return;
    SourceState& s = sources_[source];
    // The voice carries the deferred clip and a null clip. Nothing here calls request() or get(),
    // so the maker is not run.
    s.voice = Voice{nullptr, 0.0, params, 1.0f, clip};
    s.playing = true;
    starts_.push_back({source, clip->name(), false, params.volume * groupVolume(params.group), params.group});
}

void HeadlessAudio::stop(SourceId source) {
    auto it = sources_.find(source);
    if (it != sources_.end()) it->second.playing = false;
}

bool HeadlessAudio::isPlaying(SourceId source) const {
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.playing;
}

double HeadlessAudio::position(SourceId source) const {
    const Voice* v = voice(source);
    return v ? v->position : 0.0;
}

// A source that has played nothing has no entry and is skipped. One-shots take the new volume and
// group but keep their own volumeScale and pitch of 1.
void HeadlessAudio::setParams(SourceId source, const VoiceParams& params) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second.voice.params = params;
    for (Voice& o : it->second.oneShots) {
        o.params.volume = params.volume;
        o.params.group = params.group;
    }
}

void HeadlessAudio::playOneShot(SourceId source, ClipPtr clip, const VoiceParams& sourceParams, float volumeScale) {
    if (!clip) return;
    Voice v{clip, 0.0, VoiceParams{sourceParams.volume, 1.0f, false, sourceParams.group}, volumeScale, nullptr};
    sources_[source].oneShots.push_back(v);
    // A source at 0.5, scale 0.8 and group volume 0.5 is logged at 0.2.
    starts_.push_back({source, clip->name, true, sourceParams.volume * volumeScale * groupVolume(sourceParams.group),
                       sourceParams.group});
}

int HeadlessAudio::oneShotsPlaying(SourceId source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? 0 : static_cast<int>(it->second.oneShots.size());
}

void HeadlessAudio::stopAll(SourceId source) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second.playing = false;
    it->second.oneShots.clear();
}

void HeadlessAudio::release(SourceId source) { sources_.erase(source); }

void HeadlessAudio::advance(double seconds) {
    if (seconds <= 0.0) return;
    for (auto& [id, s] : sources_) {
        if (s.playing) {
            Voice& v = s.voice;
            const double len = v.length();
            // Pitch scales the time: 0.5 s at pitch 2 moves the voice 1 s.
            v.position += seconds * std::max(0.0f, v.params.pitch);
            if (v.position >= len) {
                // A looping 3 s clip that reaches 3.9 goes on at 0.9. A loop of length 0 ends
                // instead, since fmod by zero gives NaN.
                if (v.params.loop && len > 0.0) v.position = std::fmod(v.position, len);
                else {
                    v.position = 0.0;
                    s.playing = false;
                }
            }
        }
        // One-shots are stored with pitch 1, so plain seconds are enough.
        for (Voice& o : s.oneShots) o.position += seconds;
        s.oneShots.erase(std::remove_if(s.oneShots.begin(), s.oneShots.end(),
                                        [](const Voice& o) { return o.position >= o.clip->length(); }),
                         s.oneShots.end());
    }
}

const HeadlessAudio::Voice* HeadlessAudio::voice(SourceId source) const {
    auto it = sources_.find(source);
    return it != sources_.end() && it->second.playing ? &it->second.voice : nullptr;
}

float HeadlessAudio::heardVolume(SourceId source) const {
    const Voice* v = voice(source);
    // The group volume is read at the time of asking, so later changes to it show here, though not
    // in starts_.
    return v ? v->params.volume * groupVolume(v->params.group) : 0.0f;
}

const std::vector<HeadlessAudio::Voice>& HeadlessAudio::oneShots(SourceId source) const {
    // Static, so that the reference returned for an unknown source stays valid.
    static const std::vector<Voice> none;
    auto it = sources_.find(source);
    return it == sources_.end() ? none : it->second.oneShots;
}

}  // namespace engine::audio
