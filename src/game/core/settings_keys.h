// The keys of the settings store, each declared once, in the one table below: its name (the
// spelling stored in players' files), first write and the range a stored value keeps. Read and
// write them with store.get(keys::cash) and store.set(keys::cash, value).
#pragma once

#include <climits>

#include "engine/settings_key.h"
#include "engine/settings_schema.h"

namespace game::keys {

using engine::FloatKey;
using engine::IntKey;

inline constexpr int kOwned = 1;  // a vehicle lock key holding this is owned; anything else is locked

// A key is one line here, and nothing else: the line makes the constant, its place in
// declaredKeys() and its declared name. The name is stored as written. "first" (the field
// firstWrite) is what a first write puts there, not a default: an absent key reads as zero. The
// level and bus keys hold any index here; declaredKeys() narrows them to the content's counts for
// the checks on load.
//
//                   name           first  min    max
#define BUSGAME_SETTINGS_KEYS(INT, FLOAT)                                                              \
    INT(levelno,        1,    1,     INT_MAX)  /* career level to play next */                          \
    INT(unlocklevelno,  1,    1,     INT_MAX)  /* highest open career level */                          \
    INT(cash,           0,    0,     INT_MAX)  /* never below 0; no first write */                      \
    INT(vehicle,        0,    0,     INT_MAX)  /* chosen vehicle */                                     \
    INT(traction,       1,    1,     2)        /* 1 automatic, 2 manual */                              \
    INT(graphics,       0,    0,     2)        /* 0 high, 1 low (no shadows), 2 automatic */            \
    INT(rateuscount,    1,    -1,    INT_MAX)  /* levels completed since rating; -1 after rating */     \
    INT(GDPR,           0,    INT_MIN, INT_MAX) /* written once with 0, read by nothing */              \
    FLOAT(sound,        1.0f, 0.0f,  1.0f)     /* effects volume; 0 is off */                           \
    FLOAT(music,        1.0f, 0.0f,  1.0f)     /* music volume; 0 is off */

#define BUSGAME_INT_KEY(name, first, lo, hi) inline constexpr IntKey name{#name, first, lo, hi};
#define BUSGAME_FLOAT_KEY(name, first, lo, hi) inline constexpr FloatKey name{#name, first, lo, hi};
BUSGAME_SETTINGS_KEYS(BUSGAME_INT_KEY, BUSGAME_FLOAT_KEY)
#undef BUSGAME_INT_KEY
#undef BUSGAME_FLOAT_KEY

// "vehicle0lock", "vehicle1lock", ...: kOwned when the player owns that vehicle, one per bus of the
// vehicle file. Any value may be stored; only kOwned means owned. The first is written owned every
// time the selection starts. Each is declared when first asked for.
const IntKey& vehicleLock(int index);

// Every key above, for the settings file to check what it loads, with the level and vehicle keys
// held to the content's counts (GameContent's levels and vehicles).
engine::SettingsSchema declaredKeys(int levelCount, int vehicleCount);

}  // namespace game::keys
