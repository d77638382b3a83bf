// The menus' street corner. Two streets cross at the origin; the stop is on the kerb of the one
// running along z, north of the crossing, where the city bus waits with its door to the shelter.
// Everything is laid out for the camera's swing in front of the bus: nothing stands between them.
#include "scenes/menu_backdrop.h"

#include <vector>

#include "content/game_content.h"
#include "content/menu_kit.h"
#include "content/prop_meshes.h"
#include "content/town_meshes.h"
#include "content/traffic_car_meshes.h"
#include "content/vehicle_meshes.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene_object.h"
#include "frontend/MenuCameraDrift.h"
#include "presentation/ShadowsFollowGraphics.h"
#include "scenes/spawn_bus.h"

namespace game::scenes {
namespace {
namespace c = content;
using engine::SceneObject;

constexpr float kKerbHeight = 0.15f;  // the sidewalk's top
constexpr float kRoadLength = 70.0f;  // each street, out from the crossing
const c::RoadStyle kStreet{};          // 10 m of asphalt, 3 m sidewalks
constexpr glm::vec3 kBusAt{2.5f, 0.0f, 26.0f};  // in the kerb lane, facing +z

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

SceneObject& placed(SceneObject& o, const glm::vec3& at, float headingDegrees = 0.0f) {
    o.setLocalPosition(at);
    o.setLocalRotation(yaw(headingDegrees));
    return o;
}

void buildSkyAndSun(SceneObject& root) {
    engine::render::Environment env;
    env.skyTop = {0.36f, 0.58f, 0.88f};
    env.skyHorizon = {0.86f, 0.91f, 0.96f};
    env.ambientSky = {0.58f, 0.62f, 0.70f};
    // The far ground fades into the horizon, so the corner's edge never shows.
    env.fogColor = env.skyHorizon;
    env.fogStart = 70.0f;
    env.fogEnd = 190.0f;
    // The camera's slow swing (a few pixels a frame at 15 frames a second) is all that moves
    // while the player reads the menu.
    env.idleFrameRate = 15.0f;
    root.createChild("Environment").addComponent<engine::render::RenderSettings>(env);
    SceneObject& sun = root.createChild("Sun");
    sun.setLocalEulerDegrees({48, 150, 0});
    // Shadows round the stop only: a pixel beyond their reach skips the shadow lookup, which is
    // much of what a frame of this scene costs a software renderer.
    sun.addComponent<engine::render::Light>().shadowDistance = 32.0f;
    sun.addComponent<ShadowsFollowGraphics>();
}

void buildStreets(SceneObject& root) {
    c::buildGround(root, 360.0f, 360.0f);
    c::buildRoadCrossing(root, kStreet);
    const float out = kStreet.roadWidth * 0.5f + kStreet.sidewalkWidth + kRoadLength * 0.5f;
    placed(c::buildRoadStraight(root, kRoadLength, kStreet), {0, 0, out});
    placed(c::buildRoadStraight(root, kRoadLength, kStreet), {0, 0, -out});
    placed(c::buildRoadStraight(root, kRoadLength, kStreet), {out, 0, 0}, 90.0f);
    placed(c::buildRoadStraight(root, kRoadLength, kStreet), {-out, 0, 0}, 90.0f);
}

void buildStop(SceneObject& root) {
    const float kerb = kStreet.roadWidth * 0.5f;
    placed(c::buildBayMarkings(root, 13.0f, 3.2f), kBusAt);
    placed(c::buildBusStopShelter(root), {kerb + 1.05f, kKerbHeight, kBusAt.z + 4.5f});
    // Riders waiting by the shelter, turned to the bus's door.
    const struct {
        glm::vec3 at;
        float heading;
    } riders[] = {{{kerb + 1.2f, kKerbHeight, kBusAt.z + 2.2f}, -100.0f},
                  {{kerb + 0.8f, kKerbHeight, kBusAt.z + 3.0f}, -70.0f},
                  {{kerb + 2.2f, kKerbHeight, kBusAt.z + 7.4f}, -120.0f}};
    std::uint32_t seed = 3;
    for (const auto& r : riders) c::buildPassenger(placed(root.createChild("Rider"), r.at, r.heading), seed++);
}

void buildFurniture(SceneObject& root) {
    const float walk = kStreet.roadWidth * 0.5f + 0.6f;  // just inside the kerb
    placed(c::buildStreetLamp(root), {walk, kKerbHeight, 16.0f}, 180.0f);
    placed(c::buildStreetLamp(root), {walk, kKerbHeight, -20.0f}, 180.0f);
    // The corner's light, facing the traffic that comes down towards the crossing.
    const c::TrafficLightParts light = c::buildTrafficLight(root);
    placed(*light.root, {walk, kKerbHeight, 9.0f}, 180.0f);
    light.green->setActive(true);
}

void buildTraffic(SceneObject& root) {
    const float lane = kStreet.roadWidth * 0.25f;
    c::buildTrafficCar(placed(root.createChild("Car"), {-16.0f, 0, -lane}, 90.0f), c::CarShape::Hatchback,
                       c::kCarPaints[0]);
    c::buildTrafficCar(placed(root.createChild("Car"), {-lane, 0, 14.0f}, 180.0f), c::CarShape::Taxi,
                       c::kCarPaints[6]);
    c::buildTrafficCar(placed(root.createChild("Car"), {lane, 0, -24.0f}, 0.0f), c::CarShape::Van,
                       c::kCarPaints[2]);
}

void buildHousesAndTrees(SceneObject& root) {
    // Each block's houses stand back from its sidewalk; the block in front of the bus keeps its
    // near corner open for the camera.
    c::buildBuildingGroup(root, {
                                    {{19.0f, 0, 28.0f}, -90.0f, {11.0f, 7.5f, 10.0f}, 11},
                                    {{17.0f, 0, 13.0f}, -90.0f, {8.0f, 6.5f, 8.0f}, 13},
                                    {{34.0f, 0, 22.0f}, 0.0f, {12.0f, 13.0f, 14.0f}, 14},
                                    {{-18.0f, 0, 16.0f}, 90.0f, {12.0f, 9.5f, 10.0f}, 15},
                                    {{-32.0f, 0, 27.0f}, 90.0f, {10.0f, 12.0f, 12.0f}, 16},
                                    {{16.0f, 0, -16.0f}, 0.0f, {11.0f, 9.0f, 10.0f}, 17},
                                    {{-16.0f, 0, -17.0f}, 90.0f, {12.0f, 7.0f, 12.0f}, 18},
                                    {{34.0f, 0, -22.0f}, 0.0f, {12.0f, 15.0f, 12.0f}, 19},
                                    {{-34.0f, 0, -20.0f}, 0.0f, {12.0f, 10.0f, 10.0f}, 20},
                                    {{-2.0f, 0, -52.0f}, 0.0f, {16.0f, 12.0f, 12.0f}, 21},
                                });
    std::vector<c::TreePlacement> trees;
    const float lawn = kStreet.roadWidth * 0.5f + kStreet.sidewalkWidth + 1.6f;
    std::uint32_t seed = 40;
    for (float z : {17.0f, 34.0f, 50.0f, 58.0f}) trees.push_back({{lawn, 0, z}, 6.0f + (z > 40 ? 1.5f : 0), seed++});
    for (float z : {24.0f, 32.0f, 56.0f}) trees.push_back({{-lawn, 0, z}, 6.5f, seed++});
    for (float x : {14.0f, 24.0f, -24.0f, -13.0f}) trees.push_back({{x, 0, -lawn}, 7.0f, seed++});
    for (float x : {24.0f, 40.0f, -24.0f, -40.0f}) trees.push_back({{x, 0, lawn}, 6.0f, seed++});
    c::buildTreeGroup(root, trees);
}

}  // namespace

MenuBackdropParts buildMenuBackdrop(SceneObject& root, const c::GameContent& content) {
    MenuBackdropParts parts;
    SceneObject& corner = root.createChild("Backdrop");
    parts.root = &corner;
    buildSkyAndSun(corner);
    buildStreets(corner);
    buildStop(corner);
    buildFurniture(corner);
    buildTraffic(corner);
    buildHousesAndTrees(corner);

    SceneObject& bus = placed(corner.createChild("Bus"), kBusAt);
    const c::BusLook look =
        content.vehicles.empty() ? c::BusLook{} : busLook(content.vehicles.front(), c::menu::busPaint(0));
    c::buildBus(bus, look);

    SceneObject& cam = corner.createChild("Main Camera");
    cam.addComponent<engine::render::Camera>().fieldOfView = 42.0f;
    auto& drift = cam.addComponent<MenuCameraDrift>();
    drift.focus = kBusAt + glm::vec3(0.0f, 2.4f, 0.0f);
    drift.distance = 22.0f;
    drift.height = 3.0f;
    drift.headingDegrees = -30.0f;
    drift.swingDegrees = 14.0f;
    drift.periodSeconds = 50.0f;
    drift.aimDegrees = 12.0f;
    parts.camera = &cam;
    return parts;
}

}  // namespace game::scenes
