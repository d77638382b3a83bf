// The keys of the settings store: each key's name and type, declared once.
// Integer keys read and write with getInt/setInt, float keys with getFloat/setFloat.
#pragma once

#include <string>

namespace game::keys {

// Integer keys.
inline constexpr const char* levelno = "levelno";              // career level to play next, 1..30
inline constexpr const char* unlocklevelno = "unlocklevelno";  // highest open career level, 1..30
inline constexpr const char* cash = "cash";                    // cash balance, never below 0
inline constexpr const char* vehicle = "vehicle";              // chosen vehicle, 0..4
inline constexpr const char* traction = "traction";            // 1 automatic, 2 manual
inline constexpr const char* graphics = "graphics";            // 0 high, 1 low (no shadows)
inline constexpr const char* rateuscount = "rateuscount";      // levels completed since rating; -1 after rating
inline constexpr const char* GDPR = "GDPR";                    // written once with 0
// Float keys.
inline constexpr const char* sound = "sound";                  // effects volume 0..1; 0 is off
inline constexpr const char* music = "music";                  // music volume 0..1; 0 is off

inline constexpr int kLevelCount = 30;
inline constexpr int kVehicleCount = 5;

// "vehicle0lock" .. "vehicle4lock": 1 when the player owns that vehicle, anything else is locked.
inline std::string vehicleLock(int index) { return "vehicle" + std::to_string(index) + "lock"; }

}  // namespace game::keys
