// The autopilot's driving core on the real town with the real buses: planned over the street
// graph from the spawn point, it keeps its lane, slows for the turns and stands in the bay so that
// the bus covers all four marker volumes, with nothing but the bus's own inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/path_follower.h"
#include "autopilot/route_planner.h"
#include "content/street_graph.h"
#include "content/town_loader.h"
#include "core/scene_names.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "platform/vehicle/vehicle_fixture.h"
#include "scenes/spawn_bus.h"
#include "scenes/town_builder.h"
#include "support/frame_hook.h"
#include "vehicle/vehicle_controller.h"

namespace {

namespace c = game::content;
namespace ap = game::autopilot;

// Loaded once, on the first call, and shared by every case in the process; graph() is built from
// this same object, so bay indices and positions taken from either agree.
const c::TownDescription& town() {
    static const c::TownDescription t = c::loadTown(engine::content::contentFolder() / c::kTownFile);
    return t;
}
const c::StreetGraph& graph() {
    static const c::StreetGraph g(town());
    return g;
}

// Counts which of a bay's volumes the bus touches, as the stop component would.
class VolumeCount : public engine::Component {
public:
    // Slot i belongs to the tag "park" plus i + 1, so touching[0] follows park1. The tag does not
    // say which zone a marker belongs to, so the count means one bay only while no other bay's
    // markers can be touched.
    bool touching[4] = {};
    void onTriggerStay(engine::Collider& other) override {
        for (int i = 0; i < 4; ++i)
            if (other.object().compareTag("park" + std::to_string(i + 1))) touching[i] = true;
    }
    // A flag stays up from one frame to the next until an exit clears it; nothing else resets it.
    void onTriggerExit(engine::Collider& other) override {
        for (int i = 0; i < 4; ++i)
            if (other.object().compareTag("park" + std::to_string(i + 1))) touching[i] = false;
    }
    int count() const { return touching[0] + touching[1] + touching[2] + touching[3]; }
};

// Builds the town, the bus at the spawn point and the route to one bay, then steers from a
// per-frame hook, so a test only has to run frames and read the results. The hook captures this
// and the follower is given the address of the path inside plan, so an instance must stay where it
// was constructed.
struct BayDrive : testsupport::OneSceneEngine {
    game::TownParts parts;
    game::BusParts bus;
    VolumeCount* volumes = nullptr;
    std::optional<ap::Plan> plan;
    ap::PathFollower follower;
    // Length of the current unbroken run of frames with all four markers touched, not a total.
    int framesAllFour = 0;
    double lastSpeed = 0;

    BayDrive(size_t vehicle, size_t zone) {
        loadScene([&](engine::SceneObject& root) {
            parts = game::buildTown(root, town());
            const c::RoadPoint spawn = graph().spawnPoint();
            // With x as the first argument of atan2, a heading along +z gives 0 degrees and one
            // along +x gives 90.
            bus = game::spawnBus(root, {.vehicle = vehicle_test::buses().at(vehicle), .tag = game::names::tag::player,
                                        .position = spawn.position,
                                        .headingDegrees = glm::degrees(std::atan2(spawn.heading.x, spawn.heading.z))});
            volumes = &bus.root->addComponent<VolumeCount>();
            parts.stopZones.at(zone).root->setActive(true);
            const ap::BusGeometry geometry = ap::BusGeometry::of(vehicle_test::buses().at(vehicle));
            // The route starts from the same position and heading the bus was spawned with, so the
            // follower begins on its path.
            plan = ap::RoutePlanner(graph(), geometry).toBay({spawn.position, spawn.heading}, graph().bay(town().stopZones.at(zone).bay));
            if (plan) follower = ap::PathFollower(&plan->path, geometry);
            auto& hook = root.createChild("Driver").addComponent<testsupport::FrameHook>();
            // The pose is tracked before drive() is asked for pedals, so both work from this
            // frame's position. Speed is handed over in m/s: 36 km/h becomes 10.
            hook.onUpdate = [this] {
                engine::SceneObject& b = *bus.root;
                const ap::Pose pose{b.position(), b.forward()};
                follower.track(pose);
                follower.setInPlace(volumes->count() == 4);
                auto& car = *bus.controller;
                const ap::Pedals p = follower.drive({pose, car.speedKmh() / 3.6f, car.maxSteerDegreesNow()}, 100.0f);
                car.setInputs(p.steer, p.forward, p.reverse, 0.0f);
                // One frame with fewer than four markers throws the run away: after 59 good frames
                // and one with three, it is 0 again.
                framesAllFour = volumes->count() == 4 ? framesAllFour + 1 : 0;
            };
        });
    }
};

class BayParking : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {};

TEST_P(BayParking, StandsInTheBayCoveringAllFourMarkers) {
    const auto [vehicle, zone] = GetParam();
    BayDrive drive(vehicle, zone);
    // Must come before any frame is run, since without a plan the follower was never given a path.
    ASSERT_TRUE(drive.plan) << "no route to " << town().stopZones[zone].id;
    int frames = 0;
    // Ends early once the bus has covered the markers for 60 frames in a row, so a momentary touch
    // does not pass; otherwise it gives up after 60 * 180 = 10800 frames.
    while (frames < 60 * 180 && drive.framesAllFour < 60) {
        drive.frames(1);
        ++frames;
    }
    const glm::vec3 p = drive.bus.root->position();
    EXPECT_GE(drive.framesAllFour, 60) << town().stopZones[zone].id << " with " << vehicle_test::buses()[vehicle].name
                                       << ": ended at (" << p.x << ", " << p.z << "), " << drive.follower.toStop()
                                       << " m from the stop, touching " << drive.volumes->count() << " after " << frames << " frames";
}

// Passing the bay in the kerb lane, the real bus never touches all four volumes.
class LanePassing : public ::testing::TestWithParam<size_t> {};

TEST_P(LanePassing, ABusPassingInTheLaneTouchesAtMostThree) {
    const size_t vehicle = GetParam();
    for (size_t zone : {0u, 4u, 6u}) {
        testsupport::OneSceneEngine run;
        game::BusParts bus;
        VolumeCount* volumes = nullptr;
        const c::BayPlacement bay = graph().bay(town().stopZones[zone].bay);
        // Distances are measured along the street whichever way the traffic runs, so dir flips the
        // ends of the line. With the bay's middle at 106, forward travel drives from 76 to 136 and
        // backward travel from 136 to 76.
        const float dir = bay.entry.travel == c::Travel::Forward ? 1.0f : -1.0f;
        const float middle = (bay.entry.distance + bay.exit.distance) * 0.5f;
        const ap::DrivePath lane(graph().laneLine(bay.entry.street, bay.entry.travel, 0, middle - dir * 30.0f, middle + dir * 30.0f), {});
        ap::PathFollower follower(&lane, ap::BusGeometry::of(vehicle_test::buses().at(vehicle)));
        int most = 0;
        run.loadScene([&](engine::SceneObject& root) {
            game::TownParts parts = game::buildTown(root, town());
            const glm::vec3 start = lane.pointAt(0.0f), ahead = lane.directionAt(0.0f);
            bus = game::spawnBus(root, {.vehicle = vehicle_test::buses().at(vehicle), .tag = game::names::tag::player, .position = start,
                                        .headingDegrees = glm::degrees(std::atan2(ahead.x, ahead.z))});
            volumes = &bus.root->addComponent<VolumeCount>();
            parts.stopZones.at(zone).root->setActive(true);
            auto& hook = root.createChild("Driver").addComponent<testsupport::FrameHook>();
            // Holds references to this iteration's locals, so frames may only be run inside the
            // loop body.
            hook.onUpdate = [&] {
                const ap::Pose pose{bus.root->position(), bus.root->forward()};
                follower.track(pose);
                auto& car = *bus.controller;
                const ap::Pedals p = follower.drive({pose, car.speedKmh() / 3.6f, car.maxSteerDegreesNow()}, 4.0f);
                car.setInputs(p.steer, p.forward, p.reverse, 0.0f);
                // Keeps the peak over the whole pass, so even a single frame with four markers
                // touched fails the test.
                most = std::max(most, volumes->count());
            };
        });
        for (int f = 0; f < 60 * 25 && !follower.finished(); ++f) run.frames(1);
        // Without this, a bus that stalled short of the bay would meet the limit of three without
        // ever having passed it.
        EXPECT_TRUE(follower.finished()) << town().stopZones[zone].id;
        EXPECT_LE(most, 3) << town().stopZones[zone].id << " with " << vehicle_test::buses()[vehicle].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Buses, LanePassing, ::testing::Range<size_t>(0, 5));

// Five buses by thirteen zones make 65 cases. The range ends are exclusive and fixed here, so a
// zone added to the town is not driven to until the second range is raised.
INSTANTIATE_TEST_SUITE_P(Buses, BayParking,
                         ::testing::Combine(::testing::Range<size_t>(0, 5), ::testing::Range<size_t>(0, 13)));

}  // namespace
