// The sandbox scene: the game's town, the first bus of data/vehicles.json at the town's spawn
// point, driven from the keyboard; Return rights it on the nearest lane.
#include "scenes/sandbox_scene.h"

#include <cmath>
#include <memory>

#include "content/street_graph.h"
#include "controls/SandboxDriver.h"
#include "core/scene_names.h"
#include "scenes/sandbox_visuals.h"
#include "scenes/spawn_bus.h"
#include "scenes/town_builder.h"
#include "vehicle/vehicle_controller.h"

namespace game {

void buildSandboxScene(engine::SceneObject& root, const content::GameContent& data) {
    const TownParts town = buildTown(root, data.town);
    const glm::vec3 start = town.spawnPoint->position(), facing = town.spawnPoint->forward();
    const BusParts bus = spawnBus(root, {.vehicle = data.vehicles.at(0),
                                         .tag = names::tag::player,
                                         .position = start + glm::vec3(0.0f, 0.1f, 0.0f),
                                         .headingDegrees = glm::degrees(std::atan2(facing.x, facing.z))});
    auto& driver = bus.root->addComponent<SandboxDriver>(*bus.controller);
    auto graph = std::make_shared<const content::StreetGraph>(data.town);
    driver.placeForReset = [graph](engine::SceneObject& b) {
        const content::RoadPoint road = graph->nearestRoadPoint(b.position());
        b.setPosition(road.position + glm::vec3(0.0f, 0.1f, 0.0f));
        b.setRotation(glm::angleAxis(std::atan2(road.heading.x, road.heading.z), glm::vec3(0, 1, 0)));
    };
    addSandboxCameraAndHud(root, bus);
}

}  // namespace game
