// The sandbox scene: town grid, the first bus of data/vehicles.json on a street near a corner,
// driven from the keyboard; Return rights it on the nearest road.
#include "scenes/sandbox_scene.h"

#include <cmath>

#include "controls/SandboxDriver.h"
#include "scenes/sandbox_visuals.h"
#include "scenes/spawn_bus.h"
#include "scenes/town_grid.h"
#include "vehicle/vehicle_controller.h"

namespace game {

void buildSandboxScene(engine::SceneObject& root, const content::GameContent& data) {
    const TownGrid town = buildTownGrid(root);
    dressSandboxTown(root, town, TownGridLayout{});
    // On the second north-south street, heading north (+Z).
    const BusParts bus = spawnBus(root, {.vehicle = data.vehicles.at(0),
                                         .tag = "Player",
                                         .position = {town.streetLines.at(1), 0.1f, town.streetLines.at(1) + 8.0f}});
    auto& driver = bus.root->addComponent<SandboxDriver>(*bus.controller);
    driver.placeForReset = [town](engine::SceneObject& b) {
        const glm::vec3 f = b.forward();
        const RoadPoint road = town.nearestRoadPoint(b.position(), glm::degrees(std::atan2(f.x, f.z)));
        b.setPosition(road.position + glm::vec3(0.0f, 0.1f, 0.0f));
        b.setRotation(glm::angleAxis(glm::radians(road.headingDegrees), glm::vec3(0, 1, 0)));
    };
    addSandboxCameraAndHud(root, bus);
}

}  // namespace game
