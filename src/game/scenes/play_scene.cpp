// The play scene's assembly. Everything is created first and wired by plain pointers; the
// components wake after the builder returns, so the order below is only the order of reading.
#include "scenes/play_scene.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/menu_kit.h"
#include "content/ui_kit.h"
#include "controls/DrivingPanel.h"
#include "controls/LevelDialogs.h"
#include "controls/VehicleStandardInput.h"
#include "core/Constants.h"
#include "level/GameCompleteScript.h"
#include "level/LevelManager.h"
#include "level/TimeerScript.h"
#include "level/VehicleManager.h"
#include "cutscene/cutscene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/rect_transform.h"
#include "content/street_graph.h"
#include "content/town_blocks.h"
#include "stops/BayView.h"
#include "presentation/CameraClearance.h"
#include "presentation/CameraController.h"
#include "controls/GearIndicator.h"
#include "presentation/OpeningBars.h"
#include "presentation/SmoothFollow1.h"
#include "presentation/opening_flight.h"

namespace game {
namespace {

using engine::SceneObject;
namespace kit = content::ui;

// The ground plan the opening flight crosses: the street graph's intersections.
TownArea areaOf(const content::TownDescription& town) {
    TownArea area{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const content::Intersection& n : town.intersections) {
        area.min = glm::min(area.min, n.position);
        area.max = glm::max(area.max, n.position);
    }
    return area;
}

// Round a light's pole, as the camera keeps out of it: the pole and its head's reach.
constexpr float kPoleClearance = 0.35f, kPoleHeight = 4.6f;

constexpr float kChaseBehind = 3.0f;  // the default view's anchor, behind the bus's tail
constexpr float kChaseHeight = 2.8f;

// Every bus of vehicles.json, at the spawn point and hidden; VehicleManager shows the chosen one.
void buildGarage(PlaySceneParts& parts, const content::GameContent& data, SteeringWheel* wheel) {
    SceneObject& garage = *parts.garage;
    const SceneObject& spawn = *parts.town.spawnPoint;
    const glm::vec3 forward = spawn.forward();
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    for (size_t i = 0; i < data.vehicles.size(); ++i) {
        BusParts bus = spawnBus(garage, {.vehicle = data.vehicles[i],
                                         .name = data.vehicles[i].name,
                                         .tag = "",
                                         .position = spawn.position(),
                                         .headingDegrees = heading,
                                         .paint = content::menu::busPaint(i)});
        // The default view keeps the follow camera's fixed 8 units behind this anchor; standing the
        // anchor behind the tail puts the whole bus and the road ahead of it in the picture.
        bus.anchor(CameraAnchor::Chase).setLocalPosition({0.0f, kChaseHeight, -data.vehicles[i].size.z * 0.5f - kChaseBehind});
        // Last in the camera button's cycle: straight above the bus, for parking.
        bus.campos->createChild("overhead").setLocalPosition({0.0f, data.vehicles[i].size.y, 0.0f});
        bus.root->addComponent<VehicleStandardInput>().steer = wheel;
        attachSpeedometer(*bus.root, parts.hud);
        // Riders appear as passengers board; until then the bus is empty.
        bus.passengers->setActive(false);
        bus.root->setActive(false);
        parts.buses.push_back(bus);
    }
}

// The follow camera, which the opening flight borrows until it comes down behind the bus.
void buildCamera(PlaySceneParts& parts, const content::GameContent& data) {
    SceneObject& camera = parts.root->createChild("Main Camera");
    parts.camera = &camera;
    auto& lens = camera.addComponent<engine::render::Camera>();
    lens.fieldOfView = 55.0f;
    auto& flight = camera.addComponent<engine::cutscene::Cutscene>();
    flight.setTarget(&camera);
    // Every bus stands at the spawn point with its default anchor in the same place, so one flight
    // serves whichever bus is chosen.
    flight.setTimeline(openingFlight(*parts.buses.front().root, areaOf(data.town)));
    parts.openingMove = &flight;
    parts.follow = &camera.addComponent<SmoothFollow1>();
    parts.follow->cutscene = &flight;
    parts.cameras->smooth = parts.follow;
    parts.cameras->overheadAnchor = static_cast<int>(CameraAnchor::Count);
    // Trees and the lights' poles have no collider; the camera keeps out of them all the same.
    auto& clearance = camera.addComponent<CameraClearance>();
    for (const IntersectionParts& junction : parts.town.intersections)
        for (const SignalGroupParts& group : junction.groups) {
            const glm::vec3 foot = group.root->position();
            clearance.posts.push_back({{foot.x, foot.z}, kPoleClearance, foot.y + kPoleHeight});
        }
    const content::StreetGraph graph(data.town);
    const content::TownBlocks blocks = content::layOutTownBlocks(graph);
    for (const content::TreeSpot& t : blocks.trees)
        clearance.posts.push_back({t.at, t.height * 0.28f, t.height});
    parts.follow->clearance = &clearance;
}

// Wide-screen bars over the opening flight: the part of the scene that exists only for it.
constexpr float kBarDepth = 70.0f;
SceneObject& buildOpeningBars(SceneObject& root, engine::cutscene::Cutscene& flight) {
    SceneObject& canvas = kit::canvas(root, "OpeningMove", kit::layers::hud).object();
    SceneObject& bars = kit::filler(canvas, "bars");
    for (bool top : {true, false}) {
        SceneObject& bar = bars.createChild(top ? "top" : "bottom");
        const float edge = top ? 1.0f : 0.0f;
        engine::ui::Stretch band{.anchorMin = {0.0f, edge}, .anchorMax = {1.0f, edge}};
        (top ? band.insetMin : band.insetMax) = {0.0f, -kBarDepth};
        bar.addComponent<engine::ui::RectTransform>().stretch(band);
        kit::backdrop(bar, "shade", {0.0f, 0.0f, 0.0f, 0.85f});
    }
    bars.setActive(false);
    auto& follow = canvas.addComponent<OpeningBars>();
    follow.cutscene = &flight;
    follow.bars = &bars;
    return canvas;
}


}  // namespace

PlaySceneParts buildPlayScene(SceneObject& root, const content::GameContent& data) {
    if (data.town.stopZones.size() < static_cast<size_t>(data.levels.mostStops()))
        throw std::logic_error("the town's stop-zone pool holds " + std::to_string(data.town.stopZones.size()) +
                               " zones; a level asks for up to " + std::to_string(data.levels.mostStops()));
    PlaySceneParts parts;
    parts.root = &root;
    // The level flags go back to false before anything of this scene runs.
    root.createChild("Constants").addComponent<Constants>();

    parts.town = buildTown(root, data.town);
    parts.sound = spawnSoundManager(root);
    parts.hud = buildHud(root);

    // One object for both: the driving panel starts and updates before the dialogs.
    SceneObject& panelObject = root.createChild("Controls");
    DrivingPanel& panel = panelObject.addComponent<DrivingPanel>();
    LevelDialogs& dialogs = panelObject.addComponent<LevelDialogs>();
    dialogs.driving = &panel;
    parts.panel = &panel;
    parts.levelDialogs = &dialogs;
    // Its children are the garage's buses, in garage order.
    parts.garage = &root.createChild("VehicleManager");
    VehicleManager& vehicles = parts.garage->addComponent<VehicleManager>();
    parts.vehicles = &vehicles;

    parts.cameras = &root.createChild("CameraController").addComponent<CameraController>();
    parts.controls = buildControlPanel(root, panel, {.cameras = parts.cameras, .vehicles = &vehicles, .dialogs = &dialogs});
    // The objective names the stops the level's start-up has just drawn.
    parts.dialogs = buildPlayDialogs(root, dialogs, {.stopCount = [] { return Constants::passenger; }});

    buildGarage(parts, data, parts.controls.wheel);
    buildCamera(parts, data);

    panel.sound = parts.sound.manager;
    panel.directionalLight = parts.town.sun->getComponent<engine::render::Light>();
    dialogs.sound = parts.sound.manager;
    dialogs.vehicleManager = &vehicles;
    dialogs.levelCount = data.levels.count();
    dialogs.cutScene = parts.openingMove;

    vehicles.campos = parts.cameras;
    vehicles.controls = &panel;
    vehicles.sound = parts.sound.manager;
    vehicles.vehicleControlsUI = parts.controls.vehicleControls;
    vehicles.cutcontrol = parts.openingMove;
    vehicles.Skipbtn = parts.controls.skip;
    vehicles.children = &buildOpeningBars(root, *parts.openingMove);
    // Played out or skipped, the flight ends once, and the bus is handed over then.
    vehicles.listen(parts.openingMove->finished, [&vehicles] { vehicles.ActiveVehicle(); });

    LevelManager& level = root.createChild("LevelManager").addComponent<LevelManager>();
    parts.level = &level;
    level.objectivedialoge = parts.dialogs.objective;
    level.controlDialoge = parts.dialogs.controlMode;
    level.parkingpos = parts.town.parkingpos;
    level.cashtext = parts.hud.cashtext;
    level.levels = &data.levels;

    SceneObject& outcomeObject = root.createChild("GameComplete");
    GameCompleteScript& outcome = outcomeObject.addComponent<GameCompleteScript>();
    parts.outcome = &outcome;
    outcome.levelCount = data.levels.count();
    TimeerScript& timer = root.createChild("Timer").addComponent<TimeerScript>();
    parts.timer = &timer;
    timer.time = parts.hud.time;
    timer.gamecond = &outcome;
    timer.controls = parts.controls.vehicleControls;

    outcome.LevelCompDialog = parts.dialogs.levelComplete;
    outcome.LevelFailDialog = parts.dialogs.levelFailed;
    outcome.TimeUpDialog = parts.dialogs.timeUp;
    outcome.RateUsDialoge = parts.dialogs.rateUs;
    outcome.sound = parts.sound.manager;
    outcome.vehicleManager = &vehicles;
    outcome.cashtext = parts.dialogs.cashText;
    outcome.timetext = parts.dialogs.timeText;
    outcome.timeerScriptRef = &timer;
    outcome.failtext = parts.dialogs.failText;  // its count comes with the stops (addStops)

    // Free drive shows the gear too; the stops' aids are wired with the stops.
    parts.aids = buildDrivingAidsHud(parts.hud);
    auto& gear = parts.hud.speedometer->addComponent<GearIndicator>();
    gear.vehicles = &vehicles;
    gear.panel = &panel;
    gear.letter = parts.aids.gearLetter;
    gear.badge = parts.aids.gearBadge;
    return parts;
}

}  // namespace game
