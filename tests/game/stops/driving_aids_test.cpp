// The driving aids of the stops: the guide's arrow for targets all round the bus and its one-line
// label, which corners of the bus the parking aid lights, and the bay's outline from open to
// ready to served.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/driving_aids_hud.h"
#include "presentation/hud.h"
#include "stop_fixture.h"
#include "stops/BayCornerLight.h"
#include "stops/BayOutline.h"
#include "stops/ParkingAid.h"
#include "stops/StopGuide.h"

namespace {

using game::ParkingAid;
using game::StopGuide;

TEST(StopGuide, TheArrowPointsAtTheStopFromEveryBearing) {
    struct Case {
        glm::vec3 forward;
        glm::vec3 target;  // from a bus at (10, 0, 10)
        float degrees;     // + to the bus's right
    };
    const glm::vec3 north(0, 0, 1), east(1, 0, 0);
    const Case cases[] = {
        {north, {10, 0, 50}, 0.0f},     // straight ahead
        {north, {40, 0, 10}, 90.0f},    // right (+x is the right of +z)
        {north, {-20, 0, 10}, -90.0f},  // left
        {north, {10, 0, -30}, 180.0f},  // behind
        {north, {20, 0, 20}, 45.0f},    // ahead right
        {north, {0, 0, 0}, -135.0f},    // behind left
        {east, {10, 0, -20}, 90.0f},    // heading east, the stop south: on the right
        {east, {10, 5, 40}, -90.0f},    // heading east, the stop north and up a slope: on the left
        {glm::vec3(1, 0, 1), {30, 0, 30}, 0.0f},  // a forward that is not unit length
    };
    for (const Case& c : cases) {
        const float b = StopGuide::bearingDegrees({10, 0, 10}, c.forward, c.target);
        if (std::abs(c.degrees) == 180.0f)
            EXPECT_NEAR(std::abs(b), 180.0f, 1e-3f) << c.target.x << "," << c.target.z;
        else
            EXPECT_NEAR(b, c.degrees, 1e-3f) << c.target.x << "," << c.target.z;
    }
    EXPECT_EQ(StopGuide::bearingDegrees({1, 0, 1}, {0, 0, 1}, {1, 0, 1}), 0.0f) << "standing on the stop";
}

// The label as the HUD builds it, in its own box: "SCHOOL 96 m" once wrapped onto two lines.
TEST(StopGuide, TheLabelStaysOnOneLineAtItsFullSize) {
    engine::Engine e;
    engine::SceneObject& scene = e.createObject("scene");
    const game::HudParts hud = game::buildHud(scene);
    const game::DrivingAidsHud aids = game::buildDrivingAidsHud(hud);
    e.runFrame(1.0 / 60.0);
    engine::ui::Text& text = *aids.guideText;
    const glm::vec2 box = text.object().getComponent<engine::ui::RectTransform>()->rect().size;
    for (const auto& [final, metres] : {std::pair{true, 96.0f}, {true, 396.4f}, {false, 8.0f}, {false, 1250.0f}}) {
        text.setText(StopGuide::label(final, metres));
        const float size = text.fittedSize(box);
        const auto lines = text.layoutLines(box.x, size);
        ASSERT_EQ(lines.size(), 1u) << text.text();
        EXPECT_LE(lines[0].width, box.x) << text.text();
        if (metres < 1000.0f) {
            EXPECT_GE(size, text.fontSize * 0.9f) << text.text() << " is read at nearly its full size";
        }
    }
    EXPECT_EQ(StopGuide::label(true, 96.4f), "SCHOOL 96 m");
    EXPECT_EQ(StopGuide::label(false, 3.6f), "STOP 4 m");
}

TEST(ParkingAid, EachTouchedPadLightsTheCornerOfTheBusOverIt) {
    // park1 kerb-side front, park2 lane-side front, park3 kerb-side back, park4 lane-side back,
    // as the bay lays them out: +x is the kerb side of a bay running along +z.
    const std::array<glm::vec3, 4> bay = {glm::vec3(0.75f, 0, 2.6f), glm::vec3(-0.75f, 0, 2.6f),
                                          glm::vec3(0.75f, 0, -2.6f), glm::vec3(-0.75f, 0, -2.6f)};
    auto shifted = [&](glm::vec3 by, bool backwards) {
        std::array<glm::vec3, 4> p{};
        for (size_t i = 0; i < 4; ++i) p[i] = (backwards ? -bay[i] : bay[i]) + by;
        return p;
    };
    struct Case {
        const char* what;
        std::array<glm::vec3, 4> pads;
        std::array<bool, 4> touched;
        std::array<bool, 4> lit;  // front left, front right, back left, back right
    };
    const Case cases[] = {
        {"nothing touched", bay, {false, false, false, false}, {false, false, false, false}},
        {"all four", bay, {true, true, true, true}, {true, true, true, true}},
        {"kerb side only", bay, {true, false, true, false}, {false, true, false, true}},
        {"front only", bay, {true, true, false, false}, {true, true, false, false}},
        // The bus stands 3 m back: every pad lies ahead of its origin, the back ones still count as back.
        {"standing back in the bay", shifted({0, 0, 3.0f}, false), {false, false, true, true}, {false, false, true, true}},
        // In backwards, park1 (the bay's kerb-side front) lies under the bus's back left.
        {"in backwards", shifted({0, 0, 0}, true), {true, false, false, false}, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        const auto lit = ParkingAid::cornersLit(c.pads, c.touched);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(lit[k], c.lit[k]) << c.what << ", corner " << k;
    }
    EXPECT_EQ(ParkingAid::statusText(0), "0 / 4");
    EXPECT_EQ(ParkingAid::statusText(3), "3 / 4");
    EXPECT_EQ(ParkingAid::statusText(4), "HOLD");
}

TEST(BayOutline, OpenReadyAndServedLooks) {
    using L = game::BayOutline::Look;
    EXPECT_EQ(game::BayOutline::lookFor(false, {true, true, true, false}), L::Open);
    EXPECT_EQ(game::BayOutline::lookFor(false, {true, true, true, true}), L::Ready);
    EXPECT_EQ(game::BayOutline::lookFor(true, {false, false, false, false}), L::Served);
    EXPECT_EQ(game::BayOutline::lookFor(true, {true, true, true, true}), L::Served);
}

using BayOutlineScene = stopstest::StopScene;

TEST_F(BayOutlineScene, TheOutlineTurnsGreenOnAllFourPadsAndGoesOutOnceServed) {
    open();
    auto* outline = zone.highlight->getComponent<engine::render::MeshRenderer>();
    ASSERT_NE(outline, nullptr);
    engine::Collider& busVolume = *bus.root->getComponentInChildren<engine::Collider>();
    auto light = [&](int n) {
        for (int i = 0; i < n; ++i) volume(i).object().getComponent<game::BayCornerLight>()->onTriggerStay(busVolume);
    };
    light(3);
    frames(1);
    EXPECT_EQ(outline->material.color, game::BayOutline::openLook().color) << "three pads";
    EXPECT_FALSE(zone.zone->touchingAllPads());
    light(4);
    frames(1);
    EXPECT_EQ(outline->material.color, game::BayOutline::readyLook().color) << "all four";
    EXPECT_TRUE(zone.zone->touchingAllPads());
    for (int f = 0; f < 30 && !zone.zone->served(); ++f) {
        touchAll();
        frames(1);
    }
    ASSERT_TRUE(zone.zone->served());
    frames(1);
    EXPECT_FALSE(zone.highlight->activeSelf()) << "a served stop does not look open";
}

}  // namespace

namespace {

using ParkingAidScene = stopstest::StopScene;

// The aid on a real zone: shown only near it, and the dots read from the pads' own lights for the
// corners of a bus standing a little back in the bay, first facing along it, then turned round.
TEST_F(ParkingAidScene, ShownNearTheBayWithTheDotsOfTheCornersOverTouchedPads) {
    open();
    engine::SceneObject& root = engine.createObject("aids");
    auto& probe = root.createChild("probe bus");
    auto& vehicles = root.createChild("aid garage").addComponent<game::VehicleManager>();
    vehicles.setEnabled(false);
    vehicles.selectedVehicle = &probe;
    auto& aid = root.createChild("aid").addComponent<ParkingAid>();
    aid.vehicles = &vehicles;
    aid.bays = {zone.zone};
    aid.finalBay = final.zone;
    aid.card = &root.createChild("card");
    std::array<engine::ui::Image*, 4> dots{};
    for (size_t i = 0; i < 4; ++i) dots[i] = &aid.card->createChild("dot").addComponent<engine::ui::Image>();
    aid.dots = dots;
    aid.body = &aid.card->createChild("body").addComponent<engine::ui::Image>();
    aid.status = &aid.card->createChild("status").addComponent<engine::ui::Text>();

    probe.setPosition(zone.root->position() + glm::vec3(0, 0, -100));
    frames(1);
    EXPECT_FALSE(aid.card->activeSelf()) << "far from the bay";

    const glm::vec3 back = zone.root->transformPoint({0, 0, -3.2f});
    probe.setPosition(back);
    probe.setRotation(zone.root->rotation());
    engine::Collider& busVolume = *bus.root->getComponentInChildren<engine::Collider>();
    for (int i : {0, 2}) volume(i).object().getComponent<game::BayCornerLight>()->onTriggerStay(busVolume);  // kerb side
    frames(1);
    ASSERT_TRUE(aid.card->activeSelf()) << "near the bay";
    auto on = [&](size_t corner) { return dots[corner]->colour.g > 0.9f && dots[corner]->colour.r < 0.5f; };
    EXPECT_FALSE(on(ParkingAid::FrontLeft));
    EXPECT_TRUE(on(ParkingAid::FrontRight));
    EXPECT_FALSE(on(ParkingAid::BackLeft));
    EXPECT_TRUE(on(ParkingAid::BackRight)) << "the back pad lies ahead of the bus's middle but is its back corner";

    probe.setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) * zone.root->rotation());
    frames(1);
    EXPECT_TRUE(on(ParkingAid::FrontLeft)) << "turned round, the kerb is on its left";
    EXPECT_TRUE(on(ParkingAid::BackLeft));
    EXPECT_FALSE(on(ParkingAid::FrontRight));
}

}  // namespace
