// The town's traffic: a signal controller on every intersection with the kind and hold times of the
// town file, and traffic cars of mixed shapes and paints on its routes, kept apart by one flow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/street_graph.h"
#include "engine/scene_object.h"
#include "content/game_content.h"
#include "scenes/play_scene.h"
#include "scenes/spawn_traffic_car.h"
#include "scenes/town_builder.h"
#include "traffic/TrafficLoopPlan.h"

namespace game {

class ChowkSignalManager;
class TrafficFlow;

struct TownTrafficSpec {
    // How many cars in all: 0 takes each route's own count from the town file; otherwise they are
    // shared out among the routes by length. Fewer are placed when the lanes cannot hold them.
    int cars = 0;
    float slowest = 8.0f, fastest = 11.0f;  // the cars' normal path speeds, m/s
    std::uint32_t seed = 1;                 // picks shapes, paints and speeds
};

struct TownTrafficParts {
    engine::SceneObject* root = nullptr;   // "Traffic": the flow and, under it, every car
    TrafficFlow* flow = nullptr;
    std::vector<ChowkSignalManager*> signals;  // in the order of the town's intersections
    std::vector<std::shared_ptr<const TrafficLoopPlan>> plans;  // one per route
    std::vector<TrafficCarParts> cars;
    std::vector<size_t> carPlan;           // the plan each car drives
};

// Puts the controllers on `town`'s intersection objects and the cars under `parent`.
TownTrafficParts addTownTraffic(engine::SceneObject& parent, const content::StreetGraph& graph, const TownParts& town,
                                const TownTrafficSpec& spec = {});
// The same for the play scene: its town's intersections, the cars under its root.
TownTrafficParts addTownTraffic(const PlaySceneParts& play, const content::GameContent& data, const TownTrafficSpec& spec = {});

}  // namespace game
