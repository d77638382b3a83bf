// A stop zone of the pool and the final stop at the school: hidden roots with a StopZone, which is
// what the stop component, the driving aids and the autopilot ask about the zone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/street_graph.h"
#include "engine/scene_object.h"

namespace engine::animation {
class ClipPlayer;
}

namespace game {

class StopZone;
class characterMovement;

// Objects the stops use, under a zone's root (hidden until the level opens the zone):
//   "front"      park1 (kerb side) and park2 (lane side) at the bay's front end, and "arrows",
//                a three-piece marker over the bay
//   "back"       park3 and park4 at the back end, and "coins", spinning coins along the bay
//   "passenger"  the waiting passengers on the pavement, facing the bay
//   "highlight"  the bay's outline: amber while the zone is open, green while the player's bus
//                touches all four pads, gone once the stop is served (BayOutline on the root)
//   "dollar"     the cash effect, played when a passenger boards
// Each volume lights its corner pad while the player's bus touches it; the arrows run and the
// coins spin while the zone is shown. Closing the zone (StopZone::close) takes "front" and "back"
// away, which ends every contact with the volumes.
struct StopZoneSpec {
    std::string name;
    content::BayPlacement bay;
    int passengers = 1;
    std::uint32_t seed = 0;  // the passengers' clothes
};
struct StopZoneParts {
    engine::SceneObject* root = nullptr;
    StopZone* zone = nullptr;  // on the root
    std::array<engine::SceneObject*, 4> volumes{};  // tagged "park1" to "park4"
    engine::SceneObject* arrows = nullptr;
    engine::SceneObject* coins = nullptr;           // its children are the coins' pivots
    engine::SceneObject* passengerGroup = nullptr;  // "passenger"
    std::vector<engine::SceneObject*> passengers;   // each with an Animator ("iswalk", "isrun", "isidle")
    std::vector<characterMovement*> walkers;        // switched off; the play scene gives them the cash text
    engine::SceneObject* highlight = nullptr;
    engine::animation::ClipPlayer* dollar = nullptr;
};
StopZoneParts spawnStopZone(engine::SceneObject& parent, const StopZoneSpec& spec);

// The final stop "SchoolLastParking", hidden: "front" and "back" as a zone's, "drop" (the point
// the riders walk to) and "highlight"; its zone has no waiting passengers and is never closed.
struct FinalStopSpec {
    content::BayPlacement bay;
    glm::vec3 dropPoint{0.0f};
};
struct FinalStopParts {
    engine::SceneObject* root = nullptr;
    StopZone* zone = nullptr;
    std::array<engine::SceneObject*, 4> volumes{};
    engine::SceneObject* arrows = nullptr;
    engine::SceneObject* coins = nullptr;
    engine::SceneObject* drop = nullptr;
    engine::SceneObject* highlight = nullptr;
};
FinalStopParts spawnFinalStop(engine::SceneObject& parent, const FinalStopSpec& spec);

}  // namespace game
