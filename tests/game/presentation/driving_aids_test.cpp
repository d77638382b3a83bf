// The presentation's driving aids: the gear letter from the transmission, the pedals and the
// signed speed; the follow camera pulled in front of what stands between it and the bus; the
// default view lifted near a bay.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "stops/BayView.h"
#include "presentation/CameraClearance.h"
#include "controls/GearIndicator.h"

namespace {

using game::CameraClearance;
using game::GearIndicator;

// Checks the aids mostly through static functions fed with plain numbers: a letter from a driving
// state, a free distance past a post, an eased camera distance and a view chosen by distance from
// a bay. Only the wall test needs a scene. It adds obstacles one after another, runs a frame after
// each change and asks the same camera component again, so the distance kept from the last call
// carries over into the next.
TEST(GearIndicator, TheLetterFollowsTheTransmissionThePedalsAndTheWayTheBusRolls) {
    struct Case {
        const char* what;
        GearIndicator::State s;
        char letter;
    };
    // With traction 1 the roll decides first, and the pedals count only near standstill: 0.1 and
    // -0.3 km/h are standing, -6 is rolling. With traction 2 gearNo decides alone, so -4 km/h
    // still reads D. Under another setting a held brake at standstill does not select reverse.
    const Case cases[] = {
        {"automatic, rolling forward", {.traction = 1, .speedKmh = 20.0f}, 'D'},
        {"automatic, braking while rolling forward", {.traction = 1, .speedKmh = 12.0f, .reverseInput = 1.0f}, 'D'},
        {"automatic, rolling back", {.traction = 1, .speedKmh = -6.0f}, 'R'},
        {"automatic, standing, brake held: about to back up", {.traction = 1, .speedKmh = 0.1f, .reverseInput = 1.0f}, 'R'},
        {"automatic, standing, accelerator held", {.traction = 1, .speedKmh = 0.0f, .forwardInput = 1.0f}, 'D'},
        {"automatic, standing, no pedal", {.traction = 1, .speedKmh = -0.3f}, 'N'},
        {"manual, drive selected, rolling back", {.traction = 2, .gearNo = 0, .speedKmh = -4.0f}, 'D'},
        {"manual, reverse selected, standing", {.traction = 2, .gearNo = 1}, 'R'},
        {"another setting, brake held standing: the brake only holds", {.traction = 3, .reverseInput = 1.0f}, 'N'},
    };
    for (const Case& c : cases) EXPECT_EQ(GearIndicator::gearLetter(c.s), c.letter) << c.what;
}

TEST(CameraClearance, APostBlocksTheWayOnlyWhereItStands) {
    // The post stands at x 0, z 5 with radius 1 and height 6. The answer is the distance along the
    // ray to its surface, or the length asked when nothing is met.
    const CameraClearance::Post tree{{0.0f, 5.0f}, 1.0f, 6.0f};
    const glm::vec3 south(0, 0, -1);
    // From 10 m north of the tree looking back south through it: blocked 4 m out, at its crown.
    EXPECT_NEAR(CameraClearance::postHit(tree, {0, 2, 10}, -south, 12.0f), 12.0f, 1e-4f) << "going away from it";
    // The near side is at z = 5 + 1 = 6, so a ray from z = 10 meets it after 4.
    EXPECT_NEAR(CameraClearance::postHit(tree, {0, 2, 10}, south, 12.0f), 4.0f, 1e-4f);
    // This ray ends at z = 7, one metre before the post's near side.
    EXPECT_NEAR(CameraClearance::postHit(tree, {0, 2, 10}, south, 3.0f), 3.0f, 1e-4f) << "ends short of it";
    // At x = 1.5 the ray runs half a metre outside the radius of 1.
    EXPECT_NEAR(CameraClearance::postHit(tree, {1.5f, 2, 10}, south, 12.0f), 12.0f, 1e-4f) << "passes beside it";
    EXPECT_NEAR(CameraClearance::postHit(tree, {0, 8, 10}, south, 12.0f), 12.0f, 1e-4f) << "passes over it";
    EXPECT_NEAR(CameraClearance::postHit(tree, {0.5f, 2, 5}, south, 12.0f), 0.0f, 1e-4f) << "starts inside it";
}

TEST(CameraClearance, InAtOnceOutGently) {
    const float dt = 1.0f / 60.0f;
    // The arguments are the free distance, the distance of the last frame, the wanted distance and
    // the frame time. A last distance of -1 means there is none yet, so the result takes the free
    // distance without easing.
    EXPECT_FLOAT_EQ(CameraClearance::pulledIn(12.0f, -1.0f, 12.0f, dt), 12.0f) << "a clear first frame";
    EXPECT_FLOAT_EQ(CameraClearance::pulledIn(4.0f, 12.0f, 12.0f, dt), 4.0f) << "in at once";
    // The way is clear to 12 again, but one frame adds only kEaseOut / 60 to the last 4.
    EXPECT_FLOAT_EQ(CameraClearance::pulledIn(12.0f, 4.0f, 12.0f, dt), 4.0f + CameraClearance::kEaseOut * dt) << "out gently";
    EXPECT_FLOAT_EQ(CameraClearance::pulledIn(0.2f, 12.0f, 12.0f, dt), CameraClearance::kNearest) << "never onto the target";
    // The wanted distance caps the lower limit; otherwise a view of 1 would be pushed out to
    // kNearest.
    EXPECT_FLOAT_EQ(CameraClearance::pulledIn(0.2f, 1.0f, 1.0f, dt), 1.0f) << "a view shorter than the nearest stays";
}

// A wall between the target and where the camera wants to be, a traffic car in the way, and a
// tree: the camera stands in front of the wall and the tree, and looks past the car.
TEST(CameraClearance, TheCameraComesInFrontOfAWallButNotOfACar) {
    engine::Engine e;
    auto& root = e.createObject("scene");
    auto& bus = root.createChild("bus");
    bus.addComponent<engine::RigidBody>();
    bus.addComponent<engine::BoxCollider>(glm::vec3(2.5f, 3.0f, 12.0f), glm::vec3(0, 1.5f, 0));
    auto& target = bus.createChild("anchor");
    // The anchor stands 3 m behind the bus's collider, which ends at z = -6, so the line to the
    // camera starts clear of the bus.
    target.setLocalPosition({0, 2.8f, -9.0f});
    auto& clearance = root.createChild("camera").addComponent<CameraClearance>();
    e.runFrame(1.0 / 60.0);
    const glm::vec3 wanted(0, 5.8f, -17.0f);  // 8 m behind the anchor, 3 m up
    EXPECT_NEAR(glm::length(clearance.keepInView(target, wanted, 1.0f / 60.0f) - wanted), 0.0f, 1e-4f) << "nothing in the way";

    auto& car = root.createChild("car");
    car.setPosition({0, 0, -12.0f});
    // The car's box spans z -13 to -11 and is 8 high, squarely across the line, which is about 3.9
    // up there. What sets it apart from the house below is its rigid body.
    auto& body = car.addComponent<engine::RigidBody>();
    body.setKinematic(true);
    car.addComponent<engine::BoxCollider>(glm::vec3(2, 8, 2), glm::vec3(0, 4, 0));
    e.runFrame(1.0 / 60.0);
    EXPECT_NEAR(glm::length(clearance.keepInView(target, wanted, 1.0f / 60.0f) - wanted), 0.0f, 1e-4f) << "a car passes";

    auto& wall = root.createChild("house");
    wall.setPosition({0, 0, -15.0f});
    wall.addComponent<engine::BoxCollider>(glm::vec3(20, 10, 1), glm::vec3(0, 5, 0));
    e.runFrame(1.0 / 60.0);
    const glm::vec3 at = clearance.keepInView(target, wanted, 1.0f / 60.0f);
    EXPECT_GT(at.z, -14.5f) << "in front of the wall's face at z = -14.5";
    EXPECT_LT(at.z, -13.0f) << "but no nearer than the margin asks";
    // A cross product of nearly zero means both directions are parallel: the camera was moved
    // along its line and not sideways or up.
    const glm::vec3 along = glm::normalize(wanted - target.position());
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(at - target.position()), along)), 0.0f, 1e-4f)
        << "on the same line of sight";

    wall.destroy();
    // With the wall gone only this post can shorten the view. Its near side is at z = -11 + 1 =
    // -10, and its height of 8 clears the line, about 3.2 up there.
    clearance.posts.push_back({{0.0f, -11.0f}, 1.0f, 8.0f});
    e.runFrame(1.0 / 60.0);
    EXPECT_GT(clearance.keepInView(target, wanted, 1.0f / 60.0f).z, -10.5f) << "in front of the tree, eased out from the wall";
}

TEST(BayView, TheDefaultViewRisesAsTheBayNears) {
    using V = game::BayView;
    EXPECT_FLOAT_EQ(V::viewAt(1e9f).height, V::kHeight) << "no bay";
    EXPECT_FLOAT_EQ(V::viewAt(V::kLiftFrom + 1.0f).height, V::kHeight);
    EXPECT_FLOAT_EQ(V::viewAt(V::kLiftedWithin).height, V::kLiftedHeight);
    EXPECT_FLOAT_EQ(V::viewAt(0.0f).distance, V::kLiftedDistance);
    // Halfway between the two distances the height must be halfway too, so the view does not jump
    // from one setting to the other.
    const float mid = (V::kLiftFrom + V::kLiftedWithin) * 0.5f;
    EXPECT_NEAR(V::viewAt(mid).height, (V::kHeight + V::kLiftedHeight) * 0.5f, 1e-4f) << "in steps no bigger than the way";
}

}  // namespace
