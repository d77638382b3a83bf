// The town scene as the stops, the signals and the bus find it: the pool's zones and the final
// stop laid out as the stop component reads them, light groups in lamp order with their stop
// lines, the spawn point on its lane, and colliders that hold the bus on the ground and in town.
#include <gtest/gtest.h>

#include <cmath>

#include "content/street_graph.h"
#include "content/town_loader.h"
#include "core/scene_names.h"
#include "engine/content/content_folder.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "content/town_meshes.h"
#include "scenes/town_builder.h"
#include "stops/StopZone.h"

using namespace engine;
namespace c = game::content;

namespace {

// Checks a built town against the description it came from. The description is loaded once for the
// suite and shared by its tests through a const accessor, while each test gets its own engine, has
// buildTown fill the scene and runs one frame before its body starts. The tests then compare the
// returned parts with the street graph, the bay geometry and the description, or cast rays through
// the physics world. Helpers find the marker volumes by tag, so the pool's zones and the final
// stop go through the same check.
class TownScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { town_ = new c::TownDescription(c::loadTown(engine::content::contentFolder() / c::kTownFile)); }
    static void TearDownTestSuite() { delete town_; }
    void SetUp() override {
        parts = game::buildTown(engine.sceneRoot(), *town_);
        engine.runFrame(1.0 / 60);
    }
    const c::TownDescription& town() const { return *town_; }

    // The parts hold pointers to objects in this engine's scene, so they are good only as long as
    // the engine lives. Declared in this order, the parts are destroyed first.
    Engine engine;
    game::TownParts parts;
    static c::TownDescription* town_;
};
c::TownDescription* TownScene::town_ = nullptr;

// The volume tagged `tag` under `root`, wherever it is.
SceneObject* volumeTagged(SceneObject& root, const std::string& tag) {
    // The visit has no early exit, so the guard keeps the first match in visiting order. The
    // result is null when nothing carries the tag. Hidden objects have to be found too, as the
    // tests look up volumes under inactive roots.
    SceneObject* found = nullptr;
    root.visit([&](SceneObject& o) {
        if (!found && o.compareTag(tag)) found = &o;
    });
    return found;
}

// Tag park1 is held against entry 0 of the bay's marker volumes, and so on up to park4 and entry
// 3. A failed ASSERT here leaves only this helper; the calling test carries on with its next
// check.
void expectMarkerVolumes(SceneObject& root, const c::BayPlacement& bay, const std::string& what) {
    for (int k = 0; k < 4; ++k) {
        SceneObject* v = volumeTagged(root, "park" + std::to_string(k + 1));
        ASSERT_NE(v, nullptr) << what << " park" << k + 1;
        EXPECT_EQ(v->parent()->parent(), &root) << what << ": a grandchild of the root";
        auto* box = v->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        // Where the bay geometry (and its test with the five buses) says.
        const c::BayVolume& want = c::bayMarkerVolumes()[k];
        // The expected centre is given in the bay's own frame and has to be taken to the world
        // before comparing. The size is a full extent, so it is halved: a volume 3 long has a half
        // extent of 1.5.
        const Collider::WorldBox w = box->worldBox();
        EXPECT_LT(glm::length(w.centre - bay.toWorld(want.centre)), 1e-3f) << what << " park" << k + 1;
        EXPECT_LT(glm::length(w.halfExtents - want.size * 0.5f), 1e-4f) << what;
    }
}

}  // namespace

TEST_F(TownScene, EveryZoneOfThePoolIsLaidOutAsTheStopReadsIt) {
    const c::StreetGraph graph(town());
    ASSERT_NE(parts.parkingpos, nullptr);
    // The counts must agree before the loop, which uses one index for the scene's children, the
    // returned parts and the description. The zones therefore have to be built in the order the
    // description lists them.
    ASSERT_EQ(parts.parkingpos->childCount(), town().stopZones.size());
    for (size_t i = 0; i < town().stopZones.size(); ++i) {
        SceneObject& root = parts.parkingpos->child(i);
        const c::StopZone& zone = town().stopZones[i];
        EXPECT_EQ(&root, parts.stopZones[i].root);
        EXPECT_FALSE(root.activeSelf()) << zone.id << " waits hidden";
        expectMarkerVolumes(root, graph.bay(zone.bay), zone.id);
        SceneObject* waiting = root.findChild(game::names::child::waitingPassengers);
        ASSERT_NE(waiting, nullptr) << zone.id;
        ASSERT_EQ(waiting->childCount(), static_cast<size_t>(zone.passengers)) << zone.id;
        for (size_t p = 0; p < waiting->childCount(); ++p) {
            auto* animator = waiting->child(p).getComponent<animation::Animator>();
            ASSERT_NE(animator, nullptr);
            // Both vectors point opposite ways when the passenger has the kerb behind them. A dot
            // product under -0.99 leaves about 8 degrees of slack.
            EXPECT_EQ(animator->controller()->bools().count("iswalk"), 1u);
            // Facing the bay: a passenger looks across it, towards the lane.
            EXPECT_LT(glm::dot(waiting->child(p).forward(), graph.bay(zone.bay).kerbward), -0.99f) << zone.id;
        }
        EXPECT_EQ(parts.stopZones[i].arrows->childCount(), 3u) << "a three-piece marker";
    }
}

// Opening is nothing more than activating the root. Closing changes isOpen and served at once, but
// the volumes are checked only after another frame has run.
TEST_F(TownScene, ClosingAnOpenZoneTakesEveryVolumeAwayAndLeavesThePassengers) {
    const game::StopZoneParts& zone = parts.stopZones.at(0);
    SceneObject& root = *zone.root;
    EXPECT_FALSE(zone.zone->isOpen()) << "hidden until a level shows it";
    root.setActive(true);
    EXPECT_TRUE(zone.zone->isOpen());
    for (const char* tag : {"park1", "park2", "park3", "park4"}) EXPECT_TRUE(volumeTagged(root, tag)->activeInHierarchy());
    zone.zone->close();
    EXPECT_FALSE(zone.zone->isOpen()) << "closed at once";
    EXPECT_TRUE(zone.zone->served());
    engine.runFrame(1.0 / 60);
    // The lookup is dereferenced without a null check, so a closed zone must keep its volumes in
    // the tree, inactive rather than removed.
    for (const char* tag : {"park1", "park2", "park3", "park4"}) EXPECT_FALSE(volumeTagged(root, tag)->activeInHierarchy());
    EXPECT_TRUE(zone.zone->waiting->activeInHierarchy()) << "the passengers stay to board";
    EXPECT_EQ(zone.zone->waiting, root.findChild(game::names::child::waitingPassengers));
}

TEST_F(TownScene, TheFinalStopIsHiddenWithItsVolumesAndItsDropPoint) {
    const c::StreetGraph graph(town());
    SceneObject& root = *parts.finalStop.root;
    EXPECT_EQ(root.name(), "SchoolLastParking");
    EXPECT_FALSE(root.activeSelf());
    expectMarkerVolumes(root, graph.bay(town().finalStop.bay), "final stop");
    // The drop point in the description is a point on the ground plane, so its y is compared with
    // the world's z.
    const glm::vec3 drop = parts.finalStop.zone->drop->position();
    EXPECT_NEAR(drop.x, town().finalStop.dropPoint.x, 1e-3f);
    EXPECT_NEAR(drop.z, town().finalStop.dropPoint.y, 1e-3f);
    EXPECT_EQ(root.findChild(game::names::child::waitingPassengers), nullptr) << "no one waits at the school";
}

TEST_F(TownScene, EveryIntersectionHasAGroupPerApproachWithLampsInOrderAndAStopLine) {
    ASSERT_EQ(parts.intersections.size(), town().intersections.size());
    for (size_t n = 0; n < town().intersections.size(); ++n) {
        const game::IntersectionParts& ip = parts.intersections[n];
        // There is one light group for each arm, so an intersection whose kind has three arms must
        // have exactly three children under its root.
        ASSERT_EQ(static_cast<int>(ip.root->childCount()), c::armCount(town().intersections[n].kind)) << town().intersections[n].id;
        for (size_t g = 0; g < ip.root->childCount(); ++g) {
            // Children are read by position: 0 to 2 are the red, yellow and green lamps and 3 is
            // the stop line. Adding a child before these, or reordering them, breaks the test.
            SceneObject& group = ip.root->child(g);
            EXPECT_EQ(&group, ip.groups[g].root);
            EXPECT_EQ(group.child(0).name(), "red");
            EXPECT_EQ(group.child(1).name(), "yellow");
            EXPECT_EQ(group.child(2).name(), "green");
            // Red on top, green at the bottom, told apart by place as well as colour.
            const auto top = [](SceneObject& lamp) { return lamp.getComponent<render::MeshRenderer>()->mesh->bounds().center().y; };
            // The heights come from the bounds of each lamp's mesh, not from the lamp object's
            // position, so the meshes themselves must carry the vertical offset.
            EXPECT_GT(top(group.child(0)), top(group.child(1)));
            EXPECT_GT(top(group.child(1)), top(group.child(2)));
            SceneObject& line = group.child(3);
            EXPECT_TRUE(line.compareTag(game::names::tag::stopLine));
            ASSERT_NE(line.getComponent<BoxCollider>(), nullptr);
            EXPECT_TRUE(line.getComponent<BoxCollider>()->isTrigger());
            // The lamps look down the approach, towards the traffic the stop line holds.
            EXPECT_LT(glm::dot(group.forward(), line.forward()), -0.99f);
        }
    }
}

TEST_F(TownScene, TheBusStartsOnItsLaneOnTheGroundAndCannotLeaveTheTown) {
    const c::StreetGraph graph(town());
    const glm::vec3 at = parts.spawnPoint->position();
    // The spawn point must lie within a centimetre of the nearest lane point and face along its
    // heading to within about 2.6 degrees, which is what a dot product over 0.999 allows.
    const c::RoadPoint lane = graph.nearestRoadPoint(at);
    EXPECT_LT(glm::length(lane.position - at), 0.01f);
    EXPECT_GT(glm::dot(lane.heading, parts.spawnPoint->forward()), 0.999f);
    PhysicsWorld& world = PhysicsWorld::of(engine);
    // Starting 2 above the spawn point and running 5 down, the ray reaches 3 below it, enough to
    // meet ground at height zero.
    const auto ground = world.raycast(at + glm::vec3(0, 2, 0), {0, -1, 0}, 5.0f, false);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->object, parts.ground);
    EXPECT_NEAR(ground->point.y, 0.0f, 1e-3f);
    // Down the street and out of town in each direction, something solid stands in the way.
    for (const glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        const auto hit = world.raycast(at + glm::vec3(0, 1.5f, 0), dir, 2000.0f, false);
        EXPECT_TRUE(hit) << dir.x << ", " << dir.z;
    }
    // Half the edge margin past the town's bounds puts the start beyond the houses but short of
    // the wall. With a margin of 40 the ray would begin 20 outside the bounds, so the first thing
    // it meets going east should be the wall.
    const glm::vec2 far = graph.boundsMax() + glm::vec2(town().edgeMargin * 0.5f);
    const auto edge = world.raycast(glm::vec3(far.x, 1.5f, 0.0f), {1, 0, 0}, 2000.0f, false);
    ASSERT_TRUE(edge) << "an edge beyond the eastern houses";
    EXPECT_EQ(edge->object->name(), "Edge wall");
}

TEST_F(TownScene, TheSchoolYardsFenceStopsABusAndItsGateLetsThePassengersThrough) {
    SceneObject* school = engine.findByName("School");
    ASSERT_NE(school, nullptr);
    const SceneObject* fence = school->findChild("Yard fence");
    ASSERT_NE(fence, nullptr);
    PhysicsWorld& world = PhysicsWorld::of(engine);
    // The yard as the builder turned it: the box collider round its railings gives its size.
    glm::vec2 half(0.0f);
    // Half the yard's size is the largest distance from its centre at which a railing run starts,
    // taken per axis. Runs starting at (-20, -15) and (20, 15) give (20, 15). Only the start
    // points are read, so each extreme has to be the start of some run.
    for (const c::RailingRun& run : c::schoolYardRailings(town().finalStop.schoolYard.size))
        half = glm::max(half, glm::vec2(std::abs(run.from.x), std::abs(run.from.z)));
    const float height = 0.6f;  // a bus's bumper
    struct Probe {
        const char* side;
        glm::vec3 outside, inward;  // in the yard's frame
    };
    const Probe probes[] = {
        {"back", {0, height, half.y + 3}, {0, 0, -1}},
        {"left", {-half.x - 3, height, 0}, {1, 0, 0}},
        {"right", {half.x + 3, height, 0}, {-1, 0, 0}},
        {"front, beside the gate", {-half.x * 0.5f, height, -half.y - 3}, {0, 0, 1}},
    };
    for (const Probe& p : probes) {
        const glm::vec3 from = school->transformPoint(p.outside);
        // Transforming two points and subtracting them cancels the school's position and keeps its
        // turn, which gives the inward direction in the world.
        const glm::vec3 dir = school->transformPoint(p.outside + p.inward) - from;
        // Each probe starts 3 outside the fence line and runs 6, so it would end 3 inside the yard
        // if nothing stopped it.
        const auto hit = world.raycast(from, glm::normalize(dir), 6.0f, false);
        ASSERT_TRUE(hit) << p.side;
        EXPECT_EQ(hit->object, fence) << p.side << ": " << hit->object->name();
    }
    const glm::vec3 gate = school->transformPoint({0, height, -half.y - 3});
    const glm::vec3 in = glm::normalize(school->transformPoint({0, height, -half.y - 2}) - gate);
    // This ray starts 3 in front of the middle of the front side and runs 8, so it reaches 5 into
    // the yard. Meeting nothing passes, and so does meeting something other than the fence.
    const auto through = world.raycast(gate, in, 8.0f, false);
    EXPECT_TRUE(!through || through->object != fence) << "the gate is open";
}
