// The keys of the settings store, each declared once: name, first write and the range a stored
// value keeps. Read and write them with store.get(key) and store.set(key, value).
#pragma once

#include <climits>

#include "engine/settings_key.h"
#include "engine/settings_schema.h"

namespace game::keys {

using engine::FloatKey;
using engine::IntKey;

inline constexpr int kOwned = 1;  // a vehicle lock key holding this is owned; anything else is locked

// The level and bus counts come from the content (the level file, the vehicle file); these keys
// hold any index, and declaredKeys() narrows them to the counts of the content loaded.
//                           name             first     min  max
inline constexpr IntKey   levelno        {"levelno",       1,  1, INT_MAX};        // career level to play next
inline constexpr IntKey   unlocklevelno  {"unlocklevelno", 1,  1, INT_MAX};        // highest open career level
inline constexpr IntKey   cash           {"cash",          0,  0, INT_MAX};        // never below 0; no first write
inline constexpr IntKey   vehicle        {"vehicle",       0,  0, INT_MAX};        // chosen vehicle
inline constexpr IntKey   traction       {"traction",      1,  1, 2};              // 1 automatic, 2 manual
inline constexpr IntKey   graphics       {"graphics",      0,  0, 1};              // 0 high, 1 low (no shadows)
inline constexpr IntKey   rateuscount    {"rateuscount",   1, -1, INT_MAX};        // levels completed since rating; -1 after rating
inline constexpr IntKey   GDPR           {"GDPR",          0};                     // written once with 0, read by nothing
inline constexpr FloatKey sound          {"sound",      1.0f, 0.0f, 1.0f};         // effects volume; 0 is off
inline constexpr FloatKey music          {"music",      1.0f, 0.0f, 1.0f};         // music volume; 0 is off

// "vehicle0lock", "vehicle1lock", ...: kOwned when the player owns that vehicle, one per bus of the
// vehicle file. Any value may be stored; only kOwned means owned. The first is written owned every
// time the selection starts.
const IntKey& vehicleLock(int index);

// Every key above, for the settings file to check what it loads, with the level and vehicle keys
// held to the content's counts. A new key is added here too.
engine::SettingsSchema declaredKeys(int levelCount, int vehicleCount);

// The shipped counts, for the command line, which checks its options before the content is read.
inline constexpr int kLevelCount = 30;
inline constexpr int kVehicleCount = 5;
inline engine::SettingsSchema declaredKeys() { return declaredKeys(kLevelCount, kVehicleCount); }

}  // namespace game::keys
