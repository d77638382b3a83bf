// The scene's sound manager: the music and effects channels and the interface clips, following the
// stored "sound" and "music" volumes. Other components never play interface sounds themselves.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/deferred_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/settings_key.h"
#include "engine/component.h"

namespace game {

class SoundManager : public engine::Component {
public:
    engine::audio::AudioSource* source1 = nullptr;  // music: background music and radio tracks
    engine::audio::AudioSource* source2 = nullptr;  // effects: clicks, horns, indicator tick, cheers
    engine::audio::ClipPtr buttonclick;
    engine::audio::ClipPtr HornSoundclip;
    engine::audio::ClipPtr hurrahSound;
    engine::audio::ClipPtr signalClip;
    std::vector<engine::audio::DeferredClipPtr> radiosounds;  // songs: made when first heard
    engine::audio::ClipPtr traficHorn;
    engine::audio::DeferredClipPtr background;
    int count = 0;  // next radio track

    void SetBackClip();
    void ButtonClickSound();
    void HornSound();
    void HornSoundoff();
    void signalBlinkSounds();
    void TraficHornSound();
    void ChildHurrah();
    void RadioSounds();
    void SoundPause(bool temp);
    void ResetAudioSources();

protected:
    void start() override;

private:
    // Switches a channel on or off and gives it the stored volume, unless its setting is 0.
    void pauseChannel(engine::audio::AudioSource& channel, const engine::FloatKey& key, bool on);
};

}  // namespace game
