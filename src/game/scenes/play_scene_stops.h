// The stops joining the play scene: the stop component on every bus with its riders, the waiting
// passengers' cash readout, the driving aids on the HUD (stop guide, parking aid, gear), and, when
// asked for, the autopilot.
#pragma once

#include "content/game_content.h"
#include "scenes/play_scene.h"

namespace game {

class Autopilot;
namespace autopilot {
struct Verdict;
}

// How many riders each bus carries to the final stop, where they walk off to the drop point.
inline constexpr int kRidersPerBus = 4;

void addStops(PlaySceneParts& parts);

struct AutopilotSpec {
    autopilot::Verdict* verdict = nullptr;  // the run's result, for the program
    bool demo = false;                      // in a window: drive on to the next level
    bool quitWhenDone = true;               // end the run with the level (not when a script goes on)
};
Autopilot& addAutopilot(PlaySceneParts& parts, const content::GameContent& data, const AutopilotSpec& spec);

}  // namespace game
