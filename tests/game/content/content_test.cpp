// The procedural pieces carry the children other parts of the game look up by name, start with
// their lamps dark, and animate what should move.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/prop_meshes.h"
#include "content/town_meshes.h"
#include "content/vehicle_meshes.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "support/one_scene_engine.h"

using namespace engine;
using namespace game::content;

namespace {

// Builds each piece in an otherwise plain scene and inspects the resulting objects directly, with
// no window or picture. The fixture loads the scene before each test, so objects can be created in
// the engine straight away. The tests then look at child names, active flags, local rotations and
// mesh bounds, and drawn() counts what the scene collection would hand over for drawing. Movement
// is tested by changing a position or stride and reading the rotations that follow.
struct ContentTest : ::testing::Test, testsupport::OneSceneEngine {
    void SetUp() override { loadScene(); }
    size_t drawn() {
        render::FrameScene f;
        render::collectScene(engine, 1.0f, f);
        return f.items.size();
    }
};

}  // namespace

TEST_F(ContentTest, BusHasItsLampGroupsDarkUntilSwitchedOn) {
    SceneObject& bus = engine.createObject("bus");
    const BusParts parts = buildBus(bus);
    ASSERT_EQ(bus.findChild(game::names::child::brakeLights), parts.backlights);
    ASSERT_EQ(bus.findChild(game::names::child::indicators), parts.carsignals);
    EXPECT_FALSE(parts.backlights->activeSelf());
    // Guards the child(0) and child(1) calls below.
    ASSERT_EQ(parts.carsignals->childCount(), 2u);
    EXPECT_EQ(parts.carsignals->child(0).name(), "right");
    EXPECT_EQ(parts.carsignals->child(1).name(), "left");
    const size_t dark = drawn();
    parts.backlights->setActive(true);
    parts.carsignals->child(0).setActive(true);
    parts.carsignals->child(1).setActive(true);
    // One item for the brake lights and one for each indicator side; a group split into more
    // meshes would change this count.
    EXPECT_EQ(drawn(), dark + 3);
    // The right-hand lamps are on the bus's +x side.
    const auto& right = *parts.carsignals->child(0).getComponent<render::MeshRenderer>()->mesh;
    EXPECT_GT(right.bounds().center().x, 0.0f);
}

TEST_F(ContentTest, WheelsRollWithTheDistanceAndTheFrontPairSteers) {
    SceneObject& bus = engine.createObject("bus");
    const BusParts parts = buildBus(bus);
    auto& wheels = bus.addComponent<WheelAnimator>(parts.wheels);
    // Gives the animator a frame with the bus at the origin, so the move below happens between two
    // frames.
    engine.runFrame(1.0 / 60);
    // One wheel circumference forward is one full turn; a quarter of it a quarter turn.
    const float quarter = 2.0f * 3.14159265f * parts.wheels.radius / 4.0f;
    // With a radius of 0.5 this would be about 0.785 units, a turn of 90 degrees.
    bus.setLocalPosition({0, 0, quarter});
    wheels.steerAngle = 20.0f;
    engine.runFrame(1.0 / 60);
    // Roll is read from the tyre and steering from the pivot, so the two don't mix. After a
    // quarter turn forward the tyre's up vector points along +z.
    const glm::vec3 spun = parts.wheels.tyres[2]->localRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(spun.z, 1.0f, 1e-3f) << "the top of the wheel has turned forward a quarter";
    const glm::vec3 frontAhead = parts.wheels.pivots[0]->localRotation() * glm::vec3(0, 0, 1);
    // The angle is measured from +z towards +x, so a steer of 20 degrees gives x = 0.342 and z =
    // 0.940.
    EXPECT_NEAR(glm::degrees(std::atan2(frontAhead.x, frontAhead.z)), 20.0f, 1e-3f);
    const glm::vec3 rearAhead = parts.wheels.pivots[2]->localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(rearAhead.x, 0.0f, 1e-6f);
}

TEST_F(ContentTest, CarWheelsAreDirectChildrenNamedWheel) {
    SceneObject& car = engine.createObject("car");
    const CarParts parts = buildCar(car, glm::vec4(1, 0, 0, 1), 3);
    int wheels = 0;
    // Counts by name over the direct children, so other parts of the car may come in any order.
    for (size_t i = 0; i < car.childCount(); ++i) wheels += car.child(i).name() == "wheel";
    EXPECT_EQ(wheels, 4);
    for (SceneObject* w : parts.wheels.pivots) EXPECT_EQ(w->parent(), &car);
}

TEST_F(ContentTest, TrafficLightLampsStartDarkInTheirOrder) {
    SceneObject& pole = engine.createObject("pole");
    const TrafficLightParts parts = buildTrafficLight(pole);
    for (SceneObject* lamp : {parts.red, parts.yellow, parts.green}) {
        ASSERT_NE(lamp, nullptr);
        EXPECT_FALSE(lamp->activeSelf());
    }
    // Reads the height from the mesh's own vertices, ignoring the object's position, so the lamps'
    // heights have to be built into their meshes.
    auto height = [](SceneObject* o) { return o->getComponent<render::MeshRenderer>()->mesh->bounds().center().y; };
    EXPECT_GT(height(parts.red), height(parts.yellow));
    EXPECT_GT(height(parts.yellow), height(parts.green));
}

TEST_F(ContentTest, PassengerLimbsSwingOppositeEachOther) {
    SceneObject& person = engine.createObject("person");
    const PassengerParts p = buildPassenger(person, 5);
    // The names are part of what is tested: renaming a limb fails here even if it still draws.
    for (const char* name : {"body", "head", "armL", "armR", "legL", "legR"}) EXPECT_NE(person.findChild(name), nullptr) << name;
    // A quarter of the cycle away from the rest pose, where the limbs are clearly apart; 30 is the
    // swing.
    poseStride(p, 3.14159265f / 2.0f, 30.0f);
    const glm::vec3 footL = p.legL->localRotation() * glm::vec3(0, -1, 0);
    const glm::vec3 footR = p.legR->localRotation() * glm::vec3(0, -1, 0);
    // The product is negative only when the feet are on opposite sides; a leg that doesn't move
    // gives 0 and fails too.
    EXPECT_LT(footL.z * footR.z, 0.0f) << "one foot forward, one back";
    const glm::vec3 handL = p.armL->localRotation() * glm::vec3(0, -1, 0);
    EXPECT_LT(handL.z * footL.z, 0.0f) << "the left arm swings against the left leg";
    poseStride(p, 0.0f, 30.0f);
    EXPECT_NEAR((p.legL->localRotation() * glm::vec3(0, -1, 0)).z, 0.0f, 1e-6f);
}

TEST_F(ContentTest, EveryPieceDrawsSomething) {
    SceneObject& root = engine.createObject("root");
    buildGround(root, 100, 100);
    buildRoadStraight(root, 30);
    buildRoadCrossing(root, {}, 0b0111);
    buildBuilding(root, {12, 18, 10}, 4);
    buildTree(root, 6, 1);
    buildStreetLamp(root);
    buildBusStopShelter(root);
    buildBayMarkings(root, 14, 3.2f);
    buildArrow(root);
    buildCoin(root);
    for (size_t i = 0; i < root.childCount(); ++i) {
        const auto* r = root.child(i).getComponent<render::MeshRenderer>();
        // The renderer must sit on the piece's top object, not on a child further down.
        ASSERT_NE(r, nullptr) << root.child(i).name();
        EXPECT_GT(r->mesh->triangleCount(), 0u) << root.child(i).name();
        // One normal per vertex.
        EXPECT_EQ(r->mesh->normals.size(), r->mesh->positions.size());
    }
}

// What stands in for a prop far away (and in the shadow) covers the same place with fewer
// triangles, to within its thin trim (the signal's visors): a far mesh that shrank or moved would
// leave a gap or a shadow where nothing stands.
TEST_F(ContentTest, FarMeshesKeepTheOutlineWithFewerTriangles) {
    SceneObject& root = engine.createObject("root");
    SceneObject& signal = engine.createObject("signal");
    // The walk below starts at the root, so the signal has to hang under it to be visited.
    signal.setParent(&root);
    buildSignalLamps(signal, 4.2f);
    addSignalPole(signal, 4.2f);
    buildBusStopShelter(root);
    buildSchoolYard(root, {60, 40});
    int checked = 0;
    std::vector<SceneObject*> open{&root};
    while (!open.empty()) {
        // Refers to the object itself, not the vector's slot, so it stays valid through the pop
        // and the pushes that follow.
        SceneObject& o = *open.back();
        open.pop_back();
        // Children are queued before the check for a far mesh, so those below an object without
        // one, such as the root, are still reached.
        for (size_t i = 0; i < o.childCount(); ++i) open.push_back(&o.child(i));
        const auto* r = o.getComponent<render::MeshRenderer>();
        if (!r || !r->farMesh) continue;
        ++checked;
        EXPECT_LT(r->farMesh->triangleCount(), r->mesh->triangleCount()) << o.name();
        const render::Bounds &near = r->mesh->bounds(), &far = r->farMesh->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            // The limit applies to each side of the box separately, so a far mesh of the right
            // size in the wrong place fails as well.
            EXPECT_NEAR(far.min[axis], near.min[axis], 0.3f) << o.name() << " axis " << axis;
            EXPECT_NEAR(far.max[axis], near.max[axis], 0.3f) << o.name() << " axis " << axis;
        }
    }
    // Without this count, a walk that found no far meshes would pass.
    EXPECT_EQ(checked, 6);  // three lamps, the pole and head, the shelter, the yard
}
