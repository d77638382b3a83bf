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
// --- children of a button of the UI kit
inline constexpr const char* buttonLabel = "label";  // its text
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

// --- what --script files press and check (README, "Scripts"), by the object's name or the end of
// its path ("BuyDialoge/Card/Buy"). Renaming one breaks every script that names it.
namespace ui {
inline constexpr const char* canvas = "Canvas";          // a scene's screen canvas
inline constexpr const char* dialogCard = "Card";        // a dialog's panel
inline constexpr const char* dialogMessage = "Message";  // a dialog's text
inline constexpr const char* back = "Back";
inline constexpr const char* ok = "OK";
inline constexpr const char* play = "Play";              // main menu, mode selection, vehicle selection
inline constexpr const char* loading = "loading";        // the dialog shown while the next scene loads
// main menu
inline constexpr const char* splash = "Splash";
inline constexpr const char* settings = "Settings";
inline constexpr const char* settingsDialog = "SettingDialoge";
inline constexpr const char* close = "Close";
inline constexpr const char* musicSlider = "MusicSlider";
inline constexpr const char* effectsSlider = "EffectsSlider";
inline constexpr const char* graphics = "Graphics";
inline constexpr const char* graphicsHigh = "graphicsHigh";
inline constexpr const char* graphicsLow = "graphicsLow";
inline constexpr const char* transmission = "Transmission";
inline constexpr const char* automatic = "TAuto";
inline constexpr const char* manual = "TManual";
inline constexpr const char* exitDialog = "Exitdialoge";
inline constexpr const char* no = "No";
// mode and level selection
inline constexpr const char* career = "Career";
inline constexpr const char* freeDrive = "Free";
inline constexpr const char* levelTile = "Level";  // followed by the level's number: "Level1"
inline constexpr const char* levelLock = "Lock";   // followed by the level's number: "Lock2"
inline constexpr const char* levelTag = "Tag";     // on a tile: the newest open level
inline constexpr const char* start = "Start";
// vehicle selection
inline constexpr const char* next = "Next";
inline constexpr const char* cash = "Cash";        // also the play scene's cash readout
inline constexpr const char* cashValue = "Value";
inline constexpr const char* vehicleLock = "vehiclelock";
inline constexpr const char* price = "Price";
inline constexpr const char* buyButton = "Buybtn";
inline constexpr const char* buyDialog = "BuyDialoge";
inline constexpr const char* buy = "Buy";
inline constexpr const char* lockedDialog = "lockedDialoge";
inline constexpr const char* congratsDialog = "CongratsDialoge";
// play scene
inline constexpr const char* objectiveOk = "ok";
inline constexpr const char* tilt = "tilt";  // the control-mode choices
inline constexpr const char* buttons = "buttons";
inline constexpr const char* wheel = "wheel";
inline constexpr const char* pauseDialog = "PauseDialoge";
inline constexpr const char* resume = "resume";
inline constexpr const char* restart = "restart";
inline constexpr const char* mainMenu = "menu";
inline constexpr const char* levelCompleteDialog = "GameCompleteDialoge";
}  // namespace ui

}  // namespace game::names
