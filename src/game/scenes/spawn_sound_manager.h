// spawnSoundManager: the "SoundManager" object every menu and the play scene holds, with its music
// and effects channels and the game's interface clips.
#pragma once

#include "engine/scene_object.h"

namespace engine::audio {
class AudioSource;
}

namespace game {

class SoundManager;

struct SoundManagerSpec {
    // Menus loop their own music from the start; the play scene's music channel stays quiet
    // until the bus is handed over and SetBackClip starts the driving music.
    bool menuMusic = false;
};

struct SoundManagerParts {
    engine::SceneObject* root = nullptr;  // named "SoundManager": the passengers look it up by name
    SoundManager* manager = nullptr;
    engine::audio::AudioSource* music = nullptr;    // source1
    engine::audio::AudioSource* effects = nullptr;  // source2
};

SoundManagerParts spawnSoundManager(engine::SceneObject& parent, const SoundManagerSpec& spec = {});

}  // namespace game
