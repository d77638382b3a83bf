// One light group of an intersection: a pole at the kerb of its approach with the lamps the signal
// controller switches, and the stop line the red-light probe looks for.
#pragma once

#include <string>

#include "content/street_graph.h"
#include "engine/scene_object.h"

namespace game {

// The group's object is the pole itself; its children, in order: 0 red (top), 1 yellow, 2 green
// (bottom), each shown when lit; 3 "StopLine", a trigger volume tagged "sigstop" across the
// approach lanes.
struct SignalGroupSpec {
    std::string name;
    content::StopLine line;
    float headHeight = 4.6f;  // middle of the signal head above the pavement
};
struct SignalGroupParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* red = nullptr;
    engine::SceneObject* yellow = nullptr;
    engine::SceneObject* green = nullptr;
    engine::SceneObject* stopLine = nullptr;
};
SignalGroupParts spawnSignalGroup(engine::SceneObject& parent, const SignalGroupSpec& spec);

}  // namespace game
