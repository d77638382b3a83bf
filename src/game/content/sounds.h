// The game's sounds, synthesised in code the first time each is asked for and kept for the run:
// interface sounds, horns, the cheer, the music loops, three radio tracks and the vehicle loops.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace game::content {

using engine::audio::ClipPtr;

// Starts composing the music and radio songs on worker threads (they take a moment); a clip asked
// for before it is done is waited for. Without this, each clip is made when first asked for.
void prepareSounds();

// --- interface and effects (mono)
ClipPtr buttonClickClip();  // a soft wooden tock
ClipPtr hornClip();         // the bus's two-note air horn, about a second
ClipPtr indicatorTickClip();  // the relay tick of the indicator lamps
ClipPtr cheerClip();        // a happy chime when a passenger boards
ClipPtr trafficHornClip();  // a car's double beep
// --- music (stereo loops)
ClipPtr backgroundMusicClip();  // the play scene's driving loop
ClipPtr menuMusicClip();        // the menus' calmer loop
// Three radio songs, each its own style: bright pop, a mellow jazz groove, a night-drive synth.
const std::vector<ClipPtr>& radioTrackClips();
// --- vehicle loops, made to be pitched by playback rate (1 is a bus at a fast idle)
ClipPtr engineLoopClip();
ClipPtr tyreSkidLoopClip();
ClipPtr windLoopClip();
ClipPtr impactClip();  // a dull thump for knocks

}  // namespace game::content
