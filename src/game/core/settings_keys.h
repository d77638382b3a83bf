// The keys of the settings store, each declared once: name, first value and the range a stored
// value keeps. Read and write them with store.get(key) and store.set(key, value).
#pragma once

#include <cassert>
#include <climits>

#include "engine/settings_key.h"
#include "engine/settings_schema.h"

namespace game::keys {

using engine::FloatKey;
using engine::IntKey;

inline constexpr int kLevelCount = 30;
inline constexpr int kVehicleCount = 5;
inline constexpr int kOwned = 1;  // a vehicle lock key holding this is owned; anything else is locked

//                           name             first     min  max
inline constexpr IntKey   levelno        {"levelno",       1,  1, kLevelCount};    // career level to play next
inline constexpr IntKey   unlocklevelno  {"unlocklevelno", 1,  1, kLevelCount};    // highest open career level
inline constexpr IntKey   cash           {"cash",          0,  0, INT_MAX};        // never below 0; no first write
inline constexpr IntKey   vehicle        {"vehicle",       0,  0, kVehicleCount - 1};  // chosen vehicle
inline constexpr IntKey   traction       {"traction",      1,  1, 2};              // 1 automatic, 2 manual
inline constexpr IntKey   graphics       {"graphics",      0,  0, 2};              // 0 high, 1 low (no shadows), 2 automatic
inline constexpr IntKey   rateuscount    {"rateuscount",   1, -1, INT_MAX};        // levels completed since rating; -1 after rating
inline constexpr IntKey   GDPR           {"GDPR",          0};                     // written once with 0, read by nothing
inline constexpr FloatKey sound          {"sound",      1.0f, 0.0f, 1.0f};         // effects volume; 0 is off
inline constexpr FloatKey music          {"music",      1.0f, 0.0f, 1.0f};         // music volume; 0 is off

// "vehicle0lock" .. "vehicle4lock": kOwned when the player owns that vehicle. Any value may be
// stored; only kOwned means owned. The first is written owned every time the selection starts.
inline constexpr IntKey vehicleLocks[kVehicleCount] = {
    {"vehicle0lock", kOwned}, {"vehicle1lock", kOwned}, {"vehicle2lock", kOwned},
    {"vehicle3lock", kOwned}, {"vehicle4lock", kOwned},
};
constexpr const IntKey& vehicleLock(int index) {
    assert(index >= 0 && index < kVehicleCount && "vehicle index out of range");
    return vehicleLocks[index];
}

// Every key above, for the settings file to check what it loads. A new key is added here too.
inline engine::SettingsSchema declaredKeys() {
    engine::SettingsSchema schema;
    for (const IntKey& k : {levelno, unlocklevelno, cash, vehicle, traction, graphics, rateuscount, GDPR})
        schema.declare(k);
    for (const FloatKey& k : {sound, music}) schema.declare(k);
    for (const IntKey& k : vehicleLocks) schema.declare(k);
    return schema;
}

}  // namespace game::keys
