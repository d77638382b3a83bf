// The physics facade on a real Bullet world: trigger reports, ray casts, bodies and their switches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/one_scene_engine.h"

using namespace engine;

namespace {

struct Report {
    std::string kind, other;
    // The physics step during which the report arrived.
    std::int64_t step;
    bool operator==(const Report&) const = default;
};

// Writes down every trigger report its object gets, with the other side's name.
class Recorder : public Component {
public:
    std::vector<Report> reports;
    void onTriggerEnter(Collider& o) override { add("enter", o); }
    void onTriggerStay(Collider& o) override { add("stay", o); }
    void onTriggerExit(Collider& o) override { add("exit", o); }
    size_t count(const std::string& kind, const std::string& other) const {
        size_t n = 0;
        for (auto& r : reports) n += r.kind == kind && r.other == other;
        return n;
    }

private:
    // The name is copied into the report at once, so the list can still be read after the other
    // object has been destroyed, as one of the cases below needs.
    void add(const char* kind, Collider& o) { reports.push_back({kind, o.object().name(), time().fixedStepCount}); }
};

class PhysicsTest : public ::testing::Test, protected testsupport::OneSceneEngine {
protected:
    // The engine comes from a base class, and bases are built before members, so it exists by the
    // time this is initialised.
    PhysicsWorld& world = PhysicsWorld::of(engine);

    void SetUp() override { loadScene(); }
    // Each frame lasts exactly one fixed step, so n frames are n physics steps and the tests can
    // state exact numbers of stay reports.
    void steps(int n) { frames(n, GameTime::kFixedStep); }
    SceneObject& box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false,
                     SceneObject* parent = nullptr) {
        SceneObject& o = parent ? parent->createChild(name) : engine.createObject(name);
        // The position is in world space even when there is a parent. The size is the full extent,
        // so a size of 4 reaches 2 to either side of the centre.
        o.setPosition(pos);
        o.addComponent<BoxCollider>(size, glm::vec3(0.0f), trigger);
        return o;
    }
    // A kinematic 2 x 1 x 4 body, its volume on a child as a vehicle has it.
    SceneObject& kinematicBody(glm::vec3 pos) {
        SceneObject& b = engine.createObject("Bus");
        b.setPosition(pos);
        // The tag goes on the object with the body, not on the child with the volume. A ray hit
        // therefore shows it through its body and not through its object.
        b.setTag("Player");
        b.addComponent<RigidBody>(1000.0f, true);
        box("BusBody", pos, {2, 1, 4}, false, &b);
        return b;
    }
};

TEST_F(PhysicsTest, FourMarkersReportStayEveryStepAndExitOnceWhenTheBodyLeaves) {
    // A bay: the root, an intermediate object, then the four volumes at the body's corners.
    SceneObject& zone = engine.createObject("Zone");
    SceneObject& group = zone.createChild("Markers");
    // These are exactly the corners of the 2 x 4 body in x and z, so each half-metre marker
    // overlaps it.
    const glm::vec3 corners[4] = {{-1, 0, -2}, {1, 0, -2}, {-1, 0, 2}, {1, 0, 2}};
    for (int i = 0; i < 4; ++i) box("park" + std::to_string(i + 1), corners[i], {0.5f, 0.5f, 0.5f}, true, &group).setTag("park" + std::to_string(i + 1));
    SceneObject& bus = kinematicBody({0, 0, 0});
    // Sits on the body's object, although the volume that touches the markers is on a child.
    // Reports for the child's volume must reach it here.
    auto& rec = bus.addComponent<Recorder>();
    auto& markerRec = group.child(0).addComponent<Recorder>();

    steps(5);
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "park" + std::to_string(i);
        // The step that brings the enter brings a stay as well, hence one enter and five stays
        // after five steps.
        EXPECT_EQ(rec.count("enter", name), 1u) << name;
        EXPECT_EQ(rec.count("stay", name), 5u) << name;
        EXPECT_EQ(rec.count("exit", name), 0u) << name;
    }
    // The other side is named after the object holding the collider, so it reads "BusBody" and not
    // "Bus".
    EXPECT_EQ(markerRec.count("stay", "BusBody"), 5u);  // the trigger's own object hears it too

    // The body now covers z from 8 to 12, while the markers end at 2.25, so all four contacts
    // break in the same step.
    bus.setPosition({0, 0, 10});  // pulls away
    steps(3);
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "park" + std::to_string(i);
        EXPECT_EQ(rec.count("exit", name), 1u) << name;
        // Still five: the step that reports the exit reports no stay, nor do the steps after it.
        EXPECT_EQ(rec.count("stay", name), 5u) << name;
    }
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(PhysicsTest, FromTheCallbackTheMarkersGrandparentTagAndTheBodyAreReachable) {
    SceneObject& zone = engine.createObject("StopZone");
    SceneObject& group = zone.createChild("Markers");
    box("volume", {0, 0, 0}, {1, 1, 1}, true, &group).setTag("park3");
    SceneObject& bus = kinematicBody({0, 0, 0});
    struct Probe : Component {
        std::string tag, grandparent, body;
        void onTriggerStay(Collider& o) override {
            tag = o.object().tag();
            // Goes from the volume to "Markers" and on to the zone. Code that reacts to a marker
            // can find its zone this way, so both parents must be there during the callback.
            grandparent = o.object().parent()->parent()->name();
            body = o.bodyObject().name();
        }
    };
    auto& probe = bus.addComponent<Probe>();
    steps(1);
    EXPECT_EQ(probe.tag, "park3");
    EXPECT_EQ(probe.grandparent, "StopZone");
    EXPECT_EQ(probe.body, "volume");  // a volume without a body names itself
}

TEST_F(PhysicsTest, HidingDestroyingOrDisablingAVolumeEndsItsContactWithOneExit) {
    struct Case {
        const char* what;
        void (*end)(SceneObject& marker);
        size_t stays;  // a destroy takes effect at the end of the next frame, after its step
    };
    const Case cases[] = {
        {"hide the parent", [](SceneObject& m) { m.parent()->setActive(false); }, 2},
        {"destroy", [](SceneObject& m) { m.destroy(); }, 3},
        {"switch the collider off", [](SceneObject& m) { m.getComponent<BoxCollider>()->setEnabled(false); }, 2},
    };
    for (const Case& c : cases) {
        SceneObject& holder = engine.createObject("Holder");
        // Placed under a holder so that the first case has a parent to hide.
        SceneObject& marker = box("marker", {0, 0, 0}, {1, 1, 1}, true, &holder);
        SceneObject& bus = kinematicBody({0, 0, 0});
        auto& rec = bus.addComponent<Recorder>();
        steps(2);
        // From here on the marker may be on its way out, so it is not used again; the checks go by
        // its recorded name.
        c.end(marker);
        steps(3);
        EXPECT_EQ(rec.count("stay", "marker"), c.stays) << c.what;
        EXPECT_EQ(rec.count("exit", "marker"), 1u) << c.what;
        // The next case builds the same objects at the same spot. These have to go first, and the
        // extra step lets their destruction take effect, or the leftovers would touch the new
        // ones.
        holder.destroy();
        bus.destroy();
        steps(1);
    }
    EXPECT_EQ(world.contactCount(), 0u);
}

TEST_F(PhysicsTest, StaticVolumesNeverReportToEachOther) {
    // None of the three has a body, so all are static. The recorder's trigger overlaps both a
    // solid volume and another trigger, which covers both kinds of pair.
    auto& rec = box("a", {0, 0, 0}, {2, 2, 2}, true).addComponent<Recorder>();
    box("b", {0.5f, 0, 0}, {2, 2, 2});
    box("c", {-0.5f, 0, 0}, {2, 2, 2}, true);
    steps(3);
    EXPECT_TRUE(rec.reports.empty());
}

TEST_F(PhysicsTest, ARayHitsTheTaggedBodyWithinReachAndNothingBeyond) {
    kinematicBody({0, 0, 0});  // its volume's near face is at z = -2
    steps(1);
    struct Case {
        float from, reach;
        bool hits;
    };
    // The near face is 9 away from z = -11, within the reach of 10, but 11 away from z = -13,
    // which is out of reach. A reach of zero hits nothing.
    for (Case c : {Case{-11.0f, 10.0f, true}, Case{-13.0f, 10.0f, false}, Case{-11.0f, 0.0f, false}}) {
        auto hit = world.raycast({0, 0, c.from}, {0, 0, 1}, c.reach);
        ASSERT_EQ(hit.has_value(), c.hits) << c.from << " " << c.reach;
        if (!hit) continue;
        // The body and the object differ here: the tag is on the parent that has the body, while
        // the volume that was hit is its child.
        EXPECT_EQ(hit->body->tag(), "Player");
        EXPECT_EQ(hit->object->name(), "BusBody");
        EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
        EXPECT_NEAR(hit->point.z, -2.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, RaysTakeTheNearestHitAndCanSkipTriggersAndIgnoredColliders) {
    box("wall", {0, 0, 5}, {4, 4, 1});
    SceneObject& trigger = box("trigger", {0, 0, 2}, {4, 4, 1}, true);
    steps(1);
    // The direction has length 2, so it need not be normalised. The trigger's near face, at z =
    // 1.5, comes before the wall's, at 4.5.
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 2}, 10)->object->name(), "trigger");
    // The last argument leaves triggers out for this one ray, whereas setIgnoreRaycast below takes
    // the collider out of later rays without a change to the call.
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 10, false)->object->name(), "wall");
    trigger.getComponent<BoxCollider>()->setIgnoreRaycast(true);
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 10)->object->name(), "wall");
    // A direction of length zero points nowhere and gives no hit.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 10).has_value());
    trigger.setActive(false);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 10).has_value());
}

// Rays across a field of boxes wider than many of the index's cells, some moving, from inside and
// outside the field, along the axes, on the diagonals and slanting down: each finds the box a test
// of every box finds, at the same distance.
TEST_F(PhysicsTest, EveryRayFindsTheNearestOfManyBoxesWhereverItStartsAndGoes) {
    struct Placed {
        // Keeps half the size, which is what the comparison below works with.
        glm::vec3 centre, half;
    };
    std::vector<Placed> placed;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j) {
            // In C++ the remainder of a negative number is negative or zero, so the centres shift
            // both ways. Adding 4 before taking the remainder keeps the sizes from falling below
            // 2. For i = 1, j = 0 this gives centre (13, 1, 1) and size (3, 2, 3).
            const glm::vec3 c(13.0f * i + (j % 3), 1.0f, 17.0f * j + (i % 2)), size(2.0f + (i + 4) % 4, 2.0f, 2.0f + (j + 4) % 3);
            // Gives 27 of the 81 boxes a body, spread over the whole field, so rays have to cope
            // with both kinds side by side.
            const bool moving = (i + j) % 3 == 0;
            SceneObject& o = box("box", c, size);
            if (moving) o.addComponent<RigidBody>(100.0f, true);
            placed.push_back({c, size * 0.5f});
        }
    steps(1);
    // The plain answer to compare with. For each axis it works out where the ray enters and leaves
    // the box's extent; the ray is inside the box from the latest entry to the earliest exit, if
    // the one does not come after the other. It returns -1 when no box is hit.
    const auto nearest = [&](const glm::vec3& from, const glm::vec3& dir, float reach) {
        float best = -1.0f;
        for (const Placed& p : placed) {
            float t0 = 0.0f, t1 = reach;
            for (int a = 0; a < 3; ++a) {
                // Along this axis the ray hardly moves, so dividing would be meaningless. Either
                // the start lies within the extent and the axis sets no limit, or the box is ruled
                // out by an entry beyond any reach. From (0.5, 1, 8.5) along +x, the box at (13,
                // 1, 1) is entered at 11 and left at 14 in x, but z is 7.5 off with a half size of
                // 1.5, so it is a miss.
                if (std::fabs(dir[a]) < 1e-9f) {
                    if (std::fabs(from[a] - p.centre[a]) > p.half[a]) t0 = 1e30f;
                    continue;
                }
                float lo = (p.centre[a] - p.half[a] - from[a]) / dir[a], hi = (p.centre[a] + p.half[a] - from[a]) / dir[a];
                // With a negative direction the face with the higher coordinate is met first.
                if (lo > hi) std::swap(lo, hi);
                t0 = std::max(t0, lo);
                t1 = std::min(t1, hi);
            }
            // The entry has to be above zero, so a box that contains the starting point does not
            // count as hit.
            if (t0 <= t1 && t0 > 0.0f && (best < 0.0f || t0 < best)) best = t0;
        }
        return best;
    };
    int hits = 0;
    for (const glm::vec3 from : {glm::vec3(0.5f, 1.0f, 8.5f), glm::vec3(-90.0f, 1.5f, -3.0f), glm::vec3(6.5f, 5.0f, -80.0f),
                                 glm::vec3(26.0f, 1.0f, 8.5f), glm::vec3(-58.5f, 0.5f, 58.5f)})
        for (int k = 0; k < 32; ++k) {
            // 32 directions, 11.25 degrees apart, which include the four axes and the four
            // diagonals.
            const float a = 6.2831853f * static_cast<float>(k) / 32.0f;
            const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(a), k % 4 == 1 ? -0.05f : 0.0f, std::sin(a)));
            const float expected = nearest(from, dir, 120.0f);
            const auto hit = world.raycast(from, dir, 120.0f);
            ASSERT_EQ(hit.has_value(), expected >= 0.0f) << "from " << from.x << "," << from.z << " ray " << k;
            if (!hit) continue;
            ++hits;
            EXPECT_NEAR(hit->distance, expected, 1e-3f) << "from " << from.x << "," << from.z << " ray " << k;
        }
    // Guards against agreement on nothing: of the 160 rays, more than 40 must really have hit a
    // box.
    EXPECT_GT(hits, 40);
}

TEST_F(PhysicsTest, ADynamicBodyFallsAndRestsAndTheKinematicSwitchHoldsItInTheAir) {
    // The top of the ground is at y = 0, so the one-metre crate comes to rest with its centre at
    // 0.5.
    box("ground", {0, -0.5f, 0}, {50, 1, 50});
    SceneObject& crate = engine.createObject("Crate");
    crate.setPosition({0, 5, 0});
    auto& body = crate.addComponent<RigidBody>(100.0f);
    crate.addComponent<BoxCollider>(glm::vec3(1.0f));
    steps(10);
    const float fallen = crate.position().y;
    EXPECT_LT(fallen, 5.0f);
    body.setKinematic(true);
    steps(20);
    // Compared with the height at the moment of the switch, after 20 more steps, so even a slight
    // fall would show.
    EXPECT_FLOAT_EQ(crate.position().y, fallen);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 1e-4f);
    body.setKinematic(false);
    // Three seconds, long enough to fall the rest of the way and settle.
    steps(150);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(body.velocity()), 0.01f);
    // Moving a dynamic body's object is a teleport.
    crate.setPosition({10, 3, 0});
    steps(1);
    EXPECT_NEAR(crate.position().x, 10.0f, 1e-4f);
    // Being lower than where it was put shows that it falls again, although it had come to rest
    // before the move.
    EXPECT_LT(crate.position().y, 3.0f);
}

TEST_F(PhysicsTest, MovingThingsReportToFixedVolumesWhateverTheyAre) {
    // A fixed volume hears a kinematic body's solid and a volume riding on it (a probe on a car);
    // a fixed volume on the ground hears nothing of the ground.
    box("ground", {0, -0.5f, 0}, {50, 1, 50});
    auto& stopLine = box("sigstop", {0, 1, 10}, {4, 2, 1}, true).addComponent<Recorder>();
    // Its underside is at y = 0, exactly on top of the ground, so the two touch and still must not
    // report.
    auto& kerb = box("kerb", {0, 0.5f, 20}, {4, 1, 1}, true).addComponent<Recorder>();
    SceneObject& car = kinematicBody({0, 1, 0});
    car.setTag("trafic");
    // A child of the car, 6 ahead of its centre, so it moves along whenever the car is placed.
    SceneObject& probe = box("probe", {0, 1, 6}, {1, 1, 1}, true, &car);
    auto& heard = probe.addComponent<Recorder>();
    steps(1);
    EXPECT_EQ(stopLine.count("enter", "probe"), 0u);
    car.setPosition({0, 1, 4.2f});  // the probe at 10.2, the body's nose at 6.2
    steps(2);
    EXPECT_EQ(stopLine.count("enter", "probe"), 1u);
    // Both sides of the contact are triggers and each hears of the other.
    EXPECT_EQ(heard.count("enter", "sigstop"), 1u);
    // The body now covers z from 7 to 11, across the line at 9.5 to 10.5. The probe is at 15,
    // beyond the line and still short of the kerb.
    car.setPosition({0, 1, 9});  // the body through the line, the probe past it
    steps(2);
    EXPECT_EQ(stopLine.count("enter", "BusBody"), 1u);
    EXPECT_EQ(stopLine.count("exit", "probe"), 1u);
    EXPECT_EQ(kerb.count("enter", "ground"), 0u);
}

TEST_F(PhysicsTest, AKinematicBodyPushesADynamicOneAndAVolumeAddedLaterJoinsItsBody) {
    box("ground", {0, -0.5f, 0}, {50, 1, 50});
    SceneObject& pusher = engine.createObject("Pusher");
    pusher.setPosition({-3, 1, 0});
    // The pusher is ten times lighter than the crate, which makes no difference: a kinematic body
    // is not pushed back.
    pusher.addComponent<RigidBody>(1.0f, true);
    pusher.addComponent<BoxCollider>(glm::vec3(2.0f));
    SceneObject& crate = engine.createObject("Crate");
    crate.setPosition({0, 0.5f, 0});
    crate.addComponent<RigidBody>(10.0f);
    crate.addComponent<BoxCollider>(glm::vec3(1.0f));
    for (int i = 0; i < 60; ++i) {
        // Moves in small amounts with a step after each, so the contact builds up gradually. Sixty
        // moves of 0.05 take it from x = -3 to 0 and its front face to 1, well past where the
        // crate stood.
        pusher.setPosition(pusher.position() + glm::vec3(0.05f, 0, 0));
        steps(1);
    }
    EXPECT_GT(crate.position().x, 0.5f);
    // A volume added under the body later is part of it: a ray names the body.
    box("nose", {0, 0, 0}, {1, 1, 1}, false, &pusher).setLocalPosition({0, 0, 3});
    steps(1);
    auto hit = world.raycast(pusher.position() + glm::vec3(0, 0, 10), {0, 0, -1}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "nose");
    EXPECT_EQ(hit->body->name(), "Pusher");
}

}  // namespace
