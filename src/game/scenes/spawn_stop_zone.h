// A stop zone of the pool and the final stop at the school, laid out as the stop component reads
// them: hidden roots whose first two children hold the four tagged marker volumes.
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

class characterMovement;

// Objects the stops use, under a zone's root (hidden until the level opens the zone):
//   0 "front"      park1 (kerb side) and park2 (lane side) at the bay's front end, and "arrows",
//                  a three-piece marker over the bay
//   1 "back"       park3 and park4 at the back end, and "coins", spinning coins along the bay
//   2 "passenger"  the waiting passengers on the pavement, facing the bay
//   3 "highlight"  the bay's outline: amber while the zone is open, green while the player's bus
//                  touches all four pads, gone once the stop is served (BayOutline on the root)
//   4 "dollar"     the cash effect, played when a passenger boards
// Each volume lights its corner pad while the player's bus touches it; the arrows run and the
// coins spin while the zone is shown.
// Hiding children 0 and 1 ends every contact with the volumes and takes the markers away.
struct StopZoneSpec {
    std::string name;
    content::BayPlacement bay;
    int passengers = 1;
    std::uint32_t seed = 0;  // the passengers' clothes
};
struct StopZoneParts {
    engine::SceneObject* root = nullptr;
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

// The final stop "SchoolLastParking", hidden: children 0 and 1 as a zone's, 2 "drop" (the point
// the riders walk to) and 3 "highlight".
struct FinalStopSpec {
    content::BayPlacement bay;
    glm::vec3 dropPoint{0.0f};
};
struct FinalStopParts {
    engine::SceneObject* root = nullptr;
    std::array<engine::SceneObject*, 4> volumes{};
    engine::SceneObject* arrows = nullptr;
    engine::SceneObject* coins = nullptr;
    engine::SceneObject* drop = nullptr;
    engine::SceneObject* highlight = nullptr;
};
FinalStopParts spawnFinalStop(engine::SceneObject& parent, const FinalStopSpec& spec);

}  // namespace game
