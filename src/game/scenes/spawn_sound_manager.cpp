// The sound manager's object: its two channels as the scenes start them, and its clips.
#include "scenes/spawn_sound_manager.h"

#include "content/sounds.h"
#include "core/scene_names.h"
#include "engine/audio/audio_source.h"
#include "presentation/SoundManager.h"

namespace game {

SoundManagerParts spawnSoundManager(engine::SceneObject& parent, const SoundManagerSpec& spec) {
    SoundManagerParts parts;
    engine::SceneObject& o = parent.createChild(names::object::soundManager);
    parts.root = &o;
    // Put together hidden: a source switched on before its clip and play-on-start are set would
    // miss its start in a scene that is already running.
    o.setActive(false);

    auto& music = o.addComponent<engine::audio::AudioSource>();
    music.setGroup(engine::audio::AudioGroup::Music);
    music.setLoop(true);
    // Switched on again after a pause, the music channel starts its clip over: the driving music
    // or the radio song it held comes back with the game.
    music.playOnAwake = true;
    if (spec.menuMusic) music.setClip(content::menuMusicClip());
    // The effects channel's own clip is the horn: it must not sound when the channel comes back on.
    auto& effects = o.addComponent<engine::audio::AudioSource>();
    effects.setLoop(false);
    effects.playOnAwake = false;

    auto& m = o.addComponent<SoundManager>();
    m.source1 = &music;
    m.source2 = &effects;
    m.buttonclick = content::buttonClickClip();
    m.HornSoundclip = content::hornClip();
    m.hurrahSound = content::cheerClip();
    m.signalClip = content::indicatorTickClip();
    m.radiosounds = content::radioTrackClips();
    m.traficHorn = content::trafficHornClip();
    m.background = content::backgroundMusicClip();

    o.setActive(true);
    parts.manager = &m;
    parts.music = &music;
    parts.effects = &effects;
    return parts;
}

}  // namespace game
