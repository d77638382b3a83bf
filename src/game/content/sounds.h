// The game's sounds, synthesised in code and kept for the run: interface sounds, horns, the cheer
// and the vehicle loops when first asked for; the music loops and three radio tracks when first heard.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/deferred_clip.h"

namespace game::content {

using engine::audio::ClipPtr;
using engine::audio::DeferredClipPtr;

// --- interface and effects (mono)
ClipPtr buttonClickClip();  // a soft wooden tock
ClipPtr hornClip();         // the bus's two-note air horn, about a second
ClipPtr indicatorTickClip();  // the relay tick of the indicator lamps
ClipPtr cheerClip();        // a happy chime when a passenger boards
ClipPtr trafficHornClip();  // a car's double beep
// --- music (stereo), a moment's work each: composed on a worker thread the first time an audio
// source plays them where they are heard, never in a run without sound
DeferredClipPtr backgroundMusicClip();  // the play scene's driving loop
DeferredClipPtr menuMusicClip();        // the menus' calmer loop
// Three radio songs, each its own style: bright pop, a mellow jazz groove, a night-drive synth.
const std::vector<DeferredClipPtr>& radioTrackClips();
// --- vehicle loops, made to be pitched by playback rate (1 is a bus at a fast idle)
ClipPtr engineLoopClip();
ClipPtr tyreSkidLoopClip();
ClipPtr windLoopClip();
ClipPtr impactClip();  // a dull thump for knocks

}  // namespace game::content
