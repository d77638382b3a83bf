// The level flags shared by the play scene's components, and the component that resets them
// whenever the play scene starts.
#pragma once

#include "engine/component.h"

namespace game {

class Constants : public engine::Component {
public:
    static inline bool LevelOver = false;          // the level has ended; the back key no longer pauses
    static inline bool starttime = false;          // play has started; the countdown runs
    static inline bool tiltcontrol = false;        // steering from tilting the device
    static inline bool steerwheelcontrol = false;  // steering from the on-screen wheel

    // Ordinary stops of the current career level, written by the level's start-up; kept across
    // scene loads (reset leaves it) until the next career level's start-up writes it.
    static inline int passenger = 0;

    // Sets all four flags to false.
    static void reset();

protected:
    // Runs when the play scene is built, before any of its components does per-frame work.
    void awake() override { reset(); }
};

}  // namespace game
