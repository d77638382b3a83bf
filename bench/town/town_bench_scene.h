// The town bench scene: 400 x 400 m of ground, 240 buildings, 40 traffic cars on closed paths each
// looking ahead with three rays, 30 walkers each with a short ray, 32 trigger boxes and one bus on
// a scripted drive. Used by the physics bench (bench/town) and the render bench (bench/render).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene_object.h"
#include "scenes/spawn_bus.h"
#include "scenes/town_grid.h"

namespace engine::waypoints {
class Path;
}

namespace bench_town {

struct Walk {
    glm::vec3 from{0.0f}, to{0.0f};
};
struct TriggerBox {
    glm::vec3 centre{0.0f}, size{1.0f};
};

// Everything the scene holds, as plain data, so that a Bullet-only copy of the world can be built
// from the same numbers.
struct TownBenchLayout {
    game::TownGridLayout town;
    std::vector<game::BuildingBox> buildings;
    std::vector<float> streetLines;
    std::vector<std::shared_ptr<const engine::waypoints::Path>> carPaths;  // one per car loop
    int carsPerPath = 4;               // see makeTownBenchLayout
    float carSpeed = 8.0f;             // m/s
    float carRayReach = 10.0f;
    glm::vec3 carSize{1.9f, 1.5f, 4.4f};
    std::vector<Walk> walks;
    float walkerStep = 0.045f;         // units per frame
    float walkerRayReach = 1.0f;
    std::vector<TriggerBox> triggers;
    glm::vec3 busStart{0.0f};
    // The bus's drive: throttle 0.6, steering 0.3 sin(0.3 t).
    static float busThrottle() { return 0.6f; }
    static float busSteer(double t) { return 0.3f * static_cast<float>(std::sin(0.3 * t)); }
};

// `cars` traffic cars, spread evenly over the ten loops (at least one on each).
constexpr int kDefaultTrafficCars = 40;
TownBenchLayout makeTownBenchLayout(int cars = kDefaultTrafficCars);

struct TownBenchScene {
    TownBenchLayout layout;
    game::TownGrid town;
    game::BusParts bus;  // empty when data/vehicles.json cannot be read
    std::vector<engine::SceneObject*> cars, walkers, triggers;
    std::int64_t* triggerReports = nullptr;  // stay reports the bus got, all triggers together
    std::int64_t* rayHits = nullptr;         // car and walker rays that hit something
};

// Builds the scene under `root` (a scene builder can call it). The bus is the first vehicle of
// data/vehicles.json.
TownBenchScene buildTownBenchScene(engine::SceneObject& root, int cars = kDefaultTrafficCars);

}  // namespace bench_town
