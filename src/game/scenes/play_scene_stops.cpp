// Everything here only wires what the town, the garage and the HUD already built; the behaviour is
// in src/game/stops and src/game/autopilot.
#include "scenes/play_scene_stops.h"

#include <cmath>
#include <memory>
#include <string>

#include "autopilot/Autopilot.h"
#include "content/street_graph.h"
#include "content/ui_kit.h"
#include "stops/BayView.h"
#include "presentation/CameraController.h"
#include "presentation/driving_aids_hud.h"
#include "scenes/spawn_passenger.h"
#include "stops/ChildAnimations.h"
#include "stops/ParkingAid.h"
#include "stops/PassengerDropMovement.h"
#include "stops/StopGuide.h"
#include "stops/characterMovement.h"
#include "stops/checkparking.h"
#include "content/level_table.h"
#include "level/GameCompleteScript.h"
#include "level/LevelManager.h"
#include "level/VehicleManager.h"

namespace game {
namespace {

using engine::SceneObject;
namespace kit = content::ui;

// Hidden riders standing at the door, who walk off to the school's drop point at the final stop;
// every other one runs.
void addRiders(BusParts& bus, SceneObject& finalStop) {
    // buildGarage switched this group off while it was empty. It goes on here, and each rider is
    // switched off on its own below, so that riders can be shown one at a time.
    bus.passengers->setActive(true);
    // Only the door's x and z are used. Riders queue from it towards the tail, 0.7 apart: the
    // third one (i = 2) stands 1.4 behind the door, and heading 90 turns them all to the bus's +x
    // side.
    const glm::vec3 door = bus.door->localPosition();
    for (int i = 0; i < kRidersPerBus; ++i) {
        SceneObject& rider = *spawnPassenger(*bus.passengers, {.name = "rider " + std::to_string(i + 1),
                                                               .position = {door.x, 0.0f, door.z - 0.7f * static_cast<float>(i)},
                                                               .headingDegrees = 90.0f,
                                                               .seed = 101u + static_cast<std::uint32_t>(i) * 13u})
                                  .root;
        // The flag alternates by index: true for i = 0, 2, 4 and so on, which are the riders named
        // with odd numbers.
        rider.addComponent<ChildAnimations>(i % 2 == 0);
        rider.addComponent<PassengerDropMovement>().lastparking = &finalStop;
        rider.setActive(false);
    }
}

// The guide, the parking aid and the lifted view near a bay: what a driver reads to find a stop and park.
void addDrivingAids(PlaySceneParts& parts) {
    const DrivingAidsHud& aids = parts.aids;
    auto& guide = parts.hud.stopGuide->addComponent<StopGuide>();
    guide.vehicles = parts.vehicles;
    // Stops keep the town's order here. The parking aid and the bay view below take this same
    // list, so it has to be filled before they are wired.
    for (const StopZoneParts& z : parts.town.stopZones) guide.stops.push_back(z.zone);
    guide.finalStop = parts.town.finalStop.zone;
    guide.arrow = aids.guideArrow;
    guide.distance = aids.guideText;
    guide.panel = aids.guidePanel;

    auto& parking = parts.hud.parkingAid->addComponent<ParkingAid>();
    parking.vehicles = parts.vehicles;
    parking.bays = guide.stops;
    parking.finalBay = guide.finalStop;
    parking.card = aids.parkingCard;
    parking.dots = aids.padDots;
    parking.body = aids.busBody;
    parking.status = aids.padStatus;

    // This one sits on the camera controller's own object, while the guide and the parking aid sit
    // on their HUD cards.
    auto& view = parts.cameras->object().addComponent<BayView>();
    view.vehicles = parts.vehicles;
    view.cameras = parts.cameras;
    view.stops = guide.stops;
    view.finalStop = guide.finalStop;
}

}  // namespace

// Needs the finished result of buildPlayScene, since it reads the buses, the HUD, the outcome and
// the level's table through parts. Call it once per scene: a second call would give every bus
// another checkparking and another set of riders.
void addStops(PlaySceneParts& parts) {
    for (BusParts& bus : parts.buses) {
        // Every bus of the garage is wired, not just one, because the player's choice is not known
        // while the scene is being built.
        auto& stop = bus.root->addComponent<checkparking>();
        stop.parkingbar = parts.hud.parkingbar;
        stop.controls = parts.controls.vehicleControls;
        stop.sound = parts.sound.manager;
        stop.gamecond = parts.outcome;
        stop.campos = parts.cameras;
        stop.controllers = parts.panel;
        stop.SchoolLastParking = parts.town.finalStop.root;
        // Goes through the level manager's table pointer, which buildPlayScene has already set.
        stop.levelCount = parts.level->levels->count();
        addRiders(bus, *parts.town.finalStop.root);
    }
    // The failed dialog tells what was left: the driven bus's count of stops served.
    parts.outcome->stopsServed = [vehicles = parts.vehicles] {
        // Looked up at each call, so the answer follows the bus selected at that moment. The
        // lambda holds a copy of the vehicles pointer and does not depend on parts staying alive.
        // With no manager, no selected bus or no stop component the count is 0.
        engine::SceneObject* bus = vehicles ? vehicles->selectedVehicle : nullptr;
        auto* stop = bus ? bus->getComponentInChildren<checkparking>(true) : nullptr;
        return stop ? stop->passengerloadcount : 0;
    };
    // Walkers share the cash text that the level manager was also given.
    for (StopZoneParts& zone : parts.town.stopZones)
        for (characterMovement* walker : zone.walkers) walker->cashtext = parts.hud.cashtext;
    addDrivingAids(parts);
}

// The data must be the content that parts was built from, because zones and buses are matched by
// index between the two.
Autopilot& addAutopilot(PlaySceneParts& parts, const content::GameContent& data, const AutopilotSpec& spec) {
    auto& pilot = parts.root->createChild("Autopilot").addComponent<Autopilot>();
    pilot.dialogs = parts.levelDialogs;
    pilot.vehicles = parts.vehicles;
    pilot.outcome = parts.outcome;
    pilot.objectiveDialog = parts.dialogs.objective;
    pilot.controlDialog = parts.dialogs.controlMode;
    pilot.buttonsChoice = parts.dialogs.buttonsChoice;
    pilot.levelComplete = parts.dialogs.levelComplete;
    pilot.levelFailed = parts.dialogs.levelFailed;
    pilot.vehicleControls = parts.controls.vehicleControls;
    pilot.skip = engine::Handle<SceneObject>(parts.controls.skip);
    // One graph serves the bay lookups here and then the pilot itself. It is moved into the pilot
    // only after the final stop's lookup, as the local pointer is empty from then on.
    auto graph = std::make_shared<const content::StreetGraph>(data.town);
    // Entry i joins the built zone's object with the bay and id from the description of zone i.
    for (size_t i = 0; i < parts.town.stopZones.size(); ++i)
        pilot.stops.push_back({parts.town.stopZones[i].root, graph->bay(data.town.stopZones[i].bay), data.town.stopZones[i].id});
    pilot.finalStop = {parts.town.finalStop.root, graph->bay(data.town.finalStop.bay), "the final stop"};
    pilot.graph = std::move(graph);
    // One entry per intersection, holding one pair of red and yellow lamps per signal group, both
    // in the town's order.
    for (const IntersectionParts& junction : parts.town.intersections) {
        std::vector<autopilot::SignalLamps> groups;
        for (const SignalGroupParts& g : junction.groups) groups.push_back({g.red, g.yellow});
        pilot.lights.push_back(std::move(groups));
    }
    // Same order as parts.buses, because buildGarage spawned one bus per entry of this list.
    pilot.garage = data.vehicles;
    pilot.verdict = spec.verdict;
    pilot.demo = spec.demo;
    pilot.quitWhenDone = spec.quitWhenDone;
    return pilot;
}

}  // namespace game
