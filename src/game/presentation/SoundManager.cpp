// The two shared channels and the interface clips they play, switched by the stored volumes.
#include "presentation/SoundManager.h"

#include "core/settings_keys.h"
#include "engine/settings_store.h"
#include "engine/wiring.h"

namespace game {

void SoundManager::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(source1), BUSGAME_WIRED(source2)});
    // Both stored volumes apply from the first sound on: a player who turned them down hears
    // them down on every screen, not at full volume until a slider, pause or resume. A stored 0
    // switches its channel off; a nonzero one leaves the channel on or off as the scene made it.
    const float soundVolume = settings().get(keys::sound);
    source2->setVolume(soundVolume);
    if (soundVolume == 0.0f) source2->setEnabled(false);
    const float musicVolume = settings().get(keys::music);
    source1->setVolume(musicVolume);
    if (musicVolume == 0.0f) source1->setEnabled(false);
}

void SoundManager::SetBackClip() {
    source1->setClip(background);
    source1->play();
}

void SoundManager::ButtonClickSound() { source2->playOneShot(buttonclick); }

void SoundManager::HornSound() {
    source2->setClip(HornSoundclip);
    source2->play();
}

void SoundManager::HornSoundoff() {
    source2->setClip(HornSoundclip);
    source2->stop();
}

void SoundManager::signalBlinkSounds() { source2->playOneShot(signalClip); }

void SoundManager::TraficHornSound() { source2->playOneShot(traficHorn); }

void SoundManager::ChildHurrah() { source2->playOneShot(hurrahSound); }

void SoundManager::RadioSounds() {
    if (count >= static_cast<int>(radiosounds.size())) {
        // One press only wraps the index; whatever plays goes on.
        count = 0;
        return;
    }
    source1->setClip(radiosounds[static_cast<size_t>(count)]);
    source1->play();
    ++count;
}

void SoundManager::pauseChannel(engine::audio::AudioSource& channel, const engine::FloatKey& key, bool on) {
    const float volume = settings().get(key);
    if (volume == 0.0f) return;  // a channel set to 0 stays off through pause and resume
    channel.setEnabled(on);
    channel.setVolume(volume);
}

void SoundManager::SoundPause(bool temp) {
    pauseChannel(*source2, keys::sound, temp);
    pauseChannel(*source1, keys::music, temp);
}

void SoundManager::ResetAudioSources() {
    const float soundVolume = settings().get(keys::sound);
    source2->setEnabled(soundVolume != 0.0f);
    source2->setVolume(soundVolume);
    const float musicVolume = settings().get(keys::music);
    source1->setEnabled(musicVolume != 0.0f);
    source1->setVolume(musicVolume);
}

}  // namespace game
