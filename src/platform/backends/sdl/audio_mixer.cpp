// SDL2_mixer output: channel bookkeeping, clips turned into in-memory WAVs for the mixer, the
// per-channel effect that plays a source's clip at its pitch, and group volumes on the channels.
#include "backends/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine::sdl {

// A source's voice. The main thread sets it up before the effect is registered and only reads
// the atomics afterwards; the mixer thread advances it. Halting the channel ends the effect, and
// only then is the stream freed.
struct MixerAudio::Stream {
    // The stream holds its own ClipPtr because streamEffect dereferences the clip on the mixer
    // thread for as long as the effect is registered.
    audio::ClipPtr clip;
    int deviceRate = 44100;
    int deviceChannels = 2;
    // Fractional, so pitch and rate steps smaller than one frame add up; streamEffect stores it
    // back once per buffer, so position() advances in buffer-sized jumps.
    std::atomic<double> frame{0.0};  // position in clip frames
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> loop{false};
    // Raised by streamEffect when a voice without looping runs out; afterUpdate sees it on the
    // main thread and frees the channel's stream.
    std::atomic<bool> ended{false};
    float volume = 1.0f;  // main thread only: the source's volume and group, for group changes
    audio::AudioGroup group = audio::AudioGroup::Effects;
};

namespace {
constexpr int kFirstReserved = 16;  // channels kept for sources; more are added as needed
constexpr int kFirstAllocated = 48;

// Overwrites the silent chunk's buffer with the clip, resampled by linear interpolation between
// neighbouring frames. The parameters are read once at the top, so a change of pitch or loop is
// heard from the next buffer on.
void streamEffect(int /*channel*/, void* buffer, int bytes, void* user) {
    auto* s = static_cast<MixerAudio::Stream*>(user);
    auto* out = static_cast<std::int16_t*>(buffer);
    const int chans = s->deviceChannels;
    // Two bytes per sample, which the format check in the constructor guarantees: 4096 bytes of
    // stereo are 1024 frames.
    const int frames = bytes / (2 * chans);
    const audio::AudioClip& clip = *s->clip;
    const double total = static_cast<double>(clip.frames());
    // Clip frames to advance per device frame. A 22050 Hz clip at pitch 1 on a 44100 Hz device
    // steps by 0.5, so each clip frame spans two output frames.
    const double step = s->pitch.load(std::memory_order_relaxed) * clip.sampleRate / s->deviceRate;
    const bool loop = s->loop.load(std::memory_order_relaxed);
    double pos = s->frame.load(std::memory_order_relaxed);
    bool ended = s->ended.load(std::memory_order_relaxed);
    for (int f = 0; f < frames; ++f) {
        float l = 0.0f, r = 0.0f;
        if (!ended && total >= 2.0) {
            const auto i = static_cast<size_t>(pos);
            const float k = static_cast<float>(pos - static_cast<double>(i));
            // The last frame has no successor: a looping clip blends into frame 0 so the seam
            // doesn't click, any other blends with itself.
            const size_t j = i + 1 < clip.frames() ? i + 1 : (loop ? 0 : i);
            l = clip.sample(i, 0) + (clip.sample(j, 0) - clip.sample(i, 0)) * k;
            r = clip.sample(i, 1) + (clip.sample(j, 1) - clip.sample(i, 1)) * k;
            pos += step;
            if (pos >= total) {
                // Keeps the overshoot instead of restarting at 0, so the loop holds its pitch:
                // with 1000 frames, position 1000.5 wraps to 0.5.
                if (loop) pos = std::fmod(pos, total);
                else ended = true;
            }
        }
        // Clamps before scaling, because a sample beyond full scale would not fit 16 bits: 1.2
        // becomes 32767.
        const auto conv = [](float v) {
            return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        };
        if (chans == 1) {
            out[f] = conv(0.5f * (l + r));
        } else {
            out[f * chans] = conv(l);
            out[f * chans + 1] = conv(r);
            // Channels past the first two get silence; the interleaved buffer still needs a value
            // for each of them.
            for (int c = 2; c < chans; ++c) out[f * chans + c] = 0;
        }
    }
    s->frame.store(pos, std::memory_order_relaxed);
    s->ended.store(ended, std::memory_order_relaxed);
}

// libasound prints every failed probe of a machine without a sound card to stderr, a dozen lines
// before SDL even reports the failure. SDL loads the library itself at run time; loading the same
// one first and giving it a silent error handler keeps those lines out of the terminal, and the one
// line below says what happened. Without libasound there is nothing to quieten.
void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    // Static, so the library is opened once per process however many mixers are made.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open: SDL shares it
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&silentAlsaError);
}

void noDevice(const std::string& why) {
    notice("busgame: no sound device (" + why + "); playing without sound");
}

// Maps a linear volume to the mixer's 0 to 128 scale: 0.5 gives 64, and 1.5 would give 192 but is
// held at 128.
int mixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }
}  // namespace

// The group volume is multiplied in before the clamp, so a source at 2.0 in a group at 0.5 still
// plays at full volume.
int MixerAudio::heard(float volume, audio::AudioGroup group) const { return mixVolume(volume * groupVolume(group)); }

// Every early return leaves opened_ false, which makes the other methods rely on HeadlessAudio
// alone. The destructor does nothing in that case, so each failure path has to undo what was
// opened before it.
MixerAudio::MixerAudio() {
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        noDevice(SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        noDevice(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels_);
    // streamEffect writes signed 16-bit samples straight into the device buffer and divides by the
    // channel count, so no other format can be accepted.
    if (format != AUDIO_S16SYS || channels_ < 1) {
        debugLog("audio: the sound device wants a sample format the game does not write; playing silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // If both requests are met, channels 0 to 15 belong to sources and 16 to 47 to one-shots.
    allocated_ = Mix_AllocateChannels(kFirstAllocated);
    reserved_ = Mix_ReserveChannels(kFirstReserved);
    // Pushed from the highest down, so that pop_back in channelFor hands out channel 0 first.
    for (int c = reserved_ - 1; c >= 0; --c) freeReserved_.push_back(c);
    // A source's channel plays silence on a loop; its effect writes the real sound over it.
    silence_.assign(static_cast<size_t>(rate_ / 10) * channels_ * 2, 0);
    // The chunk points into silence_ without copying it, so silence_ must not be resized or freed
    // while the chunk exists. At 44100 Hz stereo it is 4410 frames, 17640 bytes.
    silentChunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    opened_ = silentChunk_ != nullptr;
    if (!opened_) {
        debugLog(std::string("audio: the mixer refused a buffer (") + Mix_GetError() + "); playing silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

MixerAudio::~MixerAudio() {
    if (!opened_) return;
    // Halting comes first: after it no effect reads a Stream and no channel plays a chunk, so both
    // can be freed. The chunks go before the mixer is closed.
    Mix_HaltChannel(-1);
    streams_.clear();
    for (auto& [key, loaded] : chunks_) Mix_FreeChunk(loaded.chunk);
    Mix_FreeChunk(silentChunk_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A source keeps its channel from its first stream until release, even while it is silent, so
// volumes can be set by source at any time.
int MixerAudio::channelFor(audio::SourceId source) {
    if (auto it = sourceChannel_.find(source); it != sourceChannel_.end()) return it->second;
    if (freeReserved_.empty()) {
        // Keep more channels for sources; a one-shot on one of them is cut short.
        const int grow = 8;
        // Leaves at least 8 channels beyond the reserved ones for one-shots. With 48 allocated,
        // growing from 32 to 40 reserved fits; growing from 40 needs 56, so 64 are requested.
        if (reserved_ + grow + 8 > allocated_) allocated_ = Mix_AllocateChannels(allocated_ + grow + 8);
        for (int c = reserved_ + grow - 1; c >= reserved_; --c) {
            Mix_HaltChannel(c);
            freeReserved_.push_back(c);
        }
        reserved_ = Mix_ReserveChannels(reserved_ + grow);
    }
    const int ch = freeReserved_.back();
    freeReserved_.pop_back();
    sourceChannel_[source] = ch;
    return ch;
}

// Searches above the reserved range, so a one-shot can't land on a source's channel. When all are
// busy it asks for 16 more and returns the first new one, or -1 if the mixer didn't grow.
int MixerAudio::freeChannel() {
    for (int c = reserved_; c < allocated_; ++c)
        if (!Mix_Playing(c)) return c;
    const int first = allocated_;
    allocated_ = Mix_AllocateChannels(allocated_ + 16);
    return first < allocated_ ? first : -1;
}

Mix_Chunk* MixerAudio::chunkFor(const audio::ClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    const std::vector<std::uint8_t> wav = clip->toWav();
    // The mixer decodes into a buffer of its own, so the local WAV bytes may go when this returns;
    // the final 1 makes it close the SDL_RWops too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        debugLog("audio: the clip " + clip->name + " cannot be loaded (" + Mix_GetError() + ")");
        return nullptr;
    }
    // The entry holds the ClipPtr beside the chunk: the key is the clip's address, which must not
    // be reused by another clip while the entry stands.
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

void MixerAudio::halt(audio::SourceId source) {
    waiting_.erase(source);
    auto it = streams_.find(source);
    if (it == streams_.end()) return;
    // The lookup can't fail: startStream assigns the channel before it stores a stream, and
    // release drops the channel after stopAll has removed the stream.
    const int ch = sourceChannel_.at(source);
    Mix_HaltChannel(ch);  // under the mixer's lock: the effect is not running after this
    Mix_UnregisterAllEffects(ch);
    streams_.erase(it);
}

void MixerAudio::play(audio::SourceId source, audio::ClipPtr clip, const audio::VoiceParams& params) {
    HeadlessAudio::play(source, clip, params);
    if (!opened_ || !clip) return;
    halt(source);
    startStream(source, clip, params);
}

void MixerAudio::playDeferred(audio::SourceId source, audio::DeferredClipPtr clip,
                              const audio::VoiceParams& params) {
    HeadlessAudio::playDeferred(source, clip, params);
    if (!opened_ || !clip) return;
    // Also drops a clip still waiting for this source, so an older request can't start later over
    // the newer one.
    halt(source);
    clip->request();
    if (audio::ClipPtr made = clip->ready()) startStream(source, made, params);
    else waiting_[source] = {std::move(clip), params};
}

// Expects the source's previous stream to be halted already; replacing the entry in streams_ would
// otherwise free a Stream its effect may still be reading.
void MixerAudio::startStream(audio::SourceId source, const audio::ClipPtr& clip, const audio::VoiceParams& params) {
    if (clip->frames() == 0) return;
    const int ch = channelFor(source);
    auto s = std::make_unique<Stream>();
    s->clip = clip;
    s->deviceRate = rate_;
    s->deviceChannels = channels_;
    s->pitch = params.pitch;
    s->loop = params.loop;
    s->volume = params.volume;
    s->group = params.group;
    Mix_Volume(ch, heard(params.volume, params.group));
    // The effect gets the raw Stream pointer, so every field is filled in beforehand. Moving the
    // unique_ptr into streams_ later doesn't change the address. The -1 loops the silence until
    // the channel is halted.
    if (!Mix_RegisterEffect(ch, streamEffect, nullptr, s.get()) || Mix_PlayChannel(ch, silentChunk_, -1) < 0) {
        Mix_UnregisterAllEffects(ch);
        return;
    }
    streams_[source] = std::move(s);
}

void MixerAudio::stop(audio::SourceId source) {
    HeadlessAudio::stop(source);
    if (opened_) halt(source);
}

bool MixerAudio::isPlaying(audio::SourceId source) const {
    if (!opened_) return HeadlessAudio::isPlaying(source);
    // A deferred clip counts as playing while it is still being made, so callers don't take the
    // wait for the end of the sound.
    if (waiting_.count(source)) return true;
    auto it = streams_.find(source);
    return it != streams_.end() && !it->second->ended.load();
}

double MixerAudio::position(audio::SourceId source) const {
    if (!opened_) return HeadlessAudio::position(source);
    auto it = streams_.find(source);
    if (it == streams_.end() || it->second->ended.load()) return 0.0;
    // Seconds of clip time, not of listening time: frame 22050 of a 44100 Hz clip is 0.5 s at any
    // pitch.
    return it->second->frame.load() / it->second->clip->sampleRate;
}

void MixerAudio::setParams(audio::SourceId source, const audio::VoiceParams& params) {
    HeadlessAudio::setParams(source, params);
    if (!opened_) return;
    // A waiting clip takes the newest parameters, since afterUpdate starts it with the ones stored
    // here.
    if (auto it = waiting_.find(source); it != waiting_.end()) it->second.params = params;
    if (auto it = streams_.find(source); it != streams_.end()) {
        it->second->pitch = params.pitch;
        it->second->loop = params.loop;
        it->second->volume = params.volume;
        it->second->group = params.group;
    }
    if (auto it = sourceChannel_.find(source); it != sourceChannel_.end())
        Mix_Volume(it->second, heard(params.volume, params.group));
    for (OneShot& o : oneShots_) {
        if (o.source != source) continue;
        o.sourceVolume = params.volume;
        o.group = params.group;
        // One-shot channels are reused, and the record may outlive its sound until afterUpdate
        // prunes it. Comparing the chunk keeps this from changing a different clip that has since
        // taken the channel.
        if (Mix_Playing(o.channel) && Mix_GetChunk(o.channel) == o.chunk)
            Mix_Volume(o.channel, heard(o.sourceVolume * o.volumeScale, o.group));
    }
}

void MixerAudio::setGroupVolume(audio::AudioGroup group, float volume) {
    // Has to come before the loops, because heard() reads the group's level back through
    // groupVolume.
    HeadlessAudio::setGroupVolume(group, volume);
    if (!opened_) return;
    for (const auto& [source, stream] : streams_)
        if (stream->group == group) Mix_Volume(sourceChannel_.at(source), heard(stream->volume, group));
    for (const OneShot& o : oneShots_)
        if (o.group == group && Mix_Playing(o.channel) && Mix_GetChunk(o.channel) == o.chunk)
            Mix_Volume(o.channel, heard(o.sourceVolume * o.volumeScale, group));
}

void MixerAudio::playOneShot(audio::SourceId source, audio::ClipPtr clip, const audio::VoiceParams& sourceParams,
                             float volumeScale) {
    HeadlessAudio::playOneShot(source, clip, sourceParams, volumeScale);
    if (!opened_ || !clip) return;
    Mix_Chunk* chunk = chunkFor(clip);
    const int ch = chunk ? freeChannel() : -1;
    if (ch < 0) return;
    // Set before playing, since a reused channel still carries the volume of its last sound. A
    // source at 0.8 with scale 0.5 in a group at 1 gives 0.4, which is 51 of 128.
    Mix_Volume(ch, heard(sourceParams.volume * volumeScale, sourceParams.group));
    if (Mix_PlayChannel(ch, chunk, 0) >= 0)
        oneShots_.push_back({source, ch, chunk, sourceParams.volume, volumeScale, sourceParams.group});
}

int MixerAudio::oneShotsPlaying(audio::SourceId source) const {
    if (!opened_) return HeadlessAudio::oneShotsPlaying(source);
    int n = 0;
    for (const OneShot& o : oneShots_)
        if (o.source == source && Mix_Playing(o.channel) && Mix_GetChunk(o.channel) == o.chunk) ++n;
    return n;
}

void MixerAudio::stopAll(audio::SourceId source) {
    HeadlessAudio::stopAll(source);
    if (!opened_) return;
    halt(source);
    // Channels are halted while the records still exist, as the records are what links a source to
    // its one-shots.
    for (const OneShot& o : oneShots_)
        if (o.source == source && Mix_GetChunk(o.channel) == o.chunk) Mix_HaltChannel(o.channel);
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const OneShot& o) { return o.source == source; }),
                    oneShots_.end());
}

void MixerAudio::release(audio::SourceId source) {
    // Must precede giving the channel back: halt needs the sourceChannel_ entry, and the next
    // source to receive the channel must find it without an effect.
    stopAll(source);
    HeadlessAudio::release(source);
    if (auto it = sourceChannel_.find(source); it != sourceChannel_.end()) {
        freeReserved_.push_back(it->second);
        sourceChannel_.erase(it);
    }
}

void MixerAudio::afterUpdate(float dt, float unscaledDt) {
    HeadlessAudio::afterUpdate(dt, unscaledDt);
    if (!opened_) return;
    // Songs that have been made since the last frame start from their beginning.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (audio::ClipPtr made = it->second.clip->ready()) {
            // Source and parameters are copied out because erasing the entry destroys them before
            // startStream uses them.
            const audio::SourceId source = it->first;
            const audio::VoiceParams params = it->second.params;
            it = waiting_.erase(it);
            startStream(source, made, params);
        } else {
            ++it;
        }
    }
    // Voices that played to their end give their channel back to silence.
    for (auto it = streams_.begin(); it != streams_.end();) {
        // The silent chunk loops without end, so a finished voice holds its channel until this
        // halts it; streamEffect writes zeros meanwhile.
        if (it->second->ended.load()) {
            const int ch = sourceChannel_.at(it->first);
            Mix_HaltChannel(ch);
            Mix_UnregisterAllEffects(ch);
            // Erased here rather than through halt(), which would remove the entry under this
            // iterator. The order is the same: stop the channel, then free the stream.
            it = streams_.erase(it);
        } else {
            ++it;
        }
    }
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [](const OneShot& o) {
                                       return !Mix_Playing(o.channel) || Mix_GetChunk(o.channel) != o.chunk;
                                   }),
                    oneShots_.end());
}

}  // namespace engine::sdl
