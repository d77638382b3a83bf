// The names the game's objects are found by, each once with the spelling the scenes store: tags,
// child and object names, animator parameters, and the objects that --script files press and check.
// The odd spellings ("trafic", "Exitdialoge", "Buybtn") are deliberate: scripts, recordings and
// tests depend on them, and one corrected copy would silently break the rule that reads another.
// What may and may not be respelt: docs/architecture.md, "Names".
#pragma once

namespace game::names {

// --- tags
namespace tag {
inline constexpr const char* player = "Player";     // the driven bus's body (VehicleManager sets it)
inline constexpr const char* trafficCar = "trafic";  // a traffic car's body: the stop rules halt it on contact
inline constexpr const char* door = "door";          // the driven bus's boarding point, on the kerb side
inline constexpr const char* stopLine = "sigstop";   // a stop line at a light, seen by the red-light probe
// A stop zone's four marker volumes: front kerb, front lane side, back kerb, back lane side.
inline constexpr const char* pads[4] = {"park1", "park2", "park3", "park4"};
}  // namespace tag

// --- children of a bus
namespace child {
inline constexpr const char* cameraAnchors = "campos";    // the camera's anchors, in the camera button's order
inline constexpr const char* riders = "Passenger";        // who rides the bus to the final stop
inline constexpr const char* extraAudio = "Audio";        // sound sources shown with the vehicle's sounds
inline constexpr const char* brakeLights = "backlights";  // shown while the brake is held
inline constexpr const char* indicators = "carsignals";   // the right lamps, then the left
inline constexpr const char* door = "door";               // the bus's door, tagged tag::door
// --- children of a stop zone
inline constexpr const char* waitingPassengers = "passenger";  // who waits at the stop to board
}  // namespace child

// --- objects found by name in a scene
namespace object {
inline constexpr const char* soundManager = "SoundManager";    // the passengers find the cheer there
inline constexpr const char* finalStop = "SchoolLastParking";  // the final stop at the school
inline constexpr const char* stopPool = "parkingpos";          // the hidden zones a level draws its stops from
}  // namespace object

// --- animator parameters (bools)
namespace anim {
inline constexpr const char* walk = "iswalk";  // a passenger walks; wins over run
inline constexpr const char* run = "isrun";
inline constexpr const char* idle = "isidle";
inline constexpr const char* fade = "isfade";  // the fade overlay dips to black and back
}  // namespace anim

}  // namespace game::names
