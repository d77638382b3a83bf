// The town's traffic drawn offscreen: a queue at a red light seen from behind, and a light group
// seen from a driver's seat 100 m out. BUSGAME_TEST_PICTURES keeps the pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "content/street_graph.h"
#include "content/town_loader.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "scenes/spawn_signal_group.h"
#include "scenes/town_builder.h"
#include "scenes/town_traffic.h"
#include "traffic/TrafficFlow.h"
#include "waypoints/path_mover.h"
#include "support/offscreen_view.h"

using namespace engine;

namespace {

class TrafficRenderTest : public testsupport::OffscreenView {
protected:
    static constexpr glm::ivec2 kSize{960, 540};
    const game::content::TownDescription town =
        game::content::loadTown(engine::content::contentFolder() / game::content::kTownFile);
    game::TownTrafficParts traffic;

    void SetUp() override { openView(kSize); }
    void build(std::function<void(SceneObject&)> scene) { OffscreenView::build(std::move(scene), 50.0f); }
    sdl::Picture look(const glm::vec3& from, const glm::vec3& at, const std::string& name) {
        return OffscreenView::look(from, at, "traffic-" + name);
    }
};

enum class Lamp { Red, Yellow, Green };

bool looksLike(Lamp lamp, const glm::u8vec4& c) {
    switch (lamp) {
        case Lamp::Red: return c.r > 170 && c.g < 90 && c.b < 90;
        case Lamp::Yellow: return c.r > 170 && c.g > 150 && c.b < 90;
        case Lamp::Green: return c.g > 170 && c.r < 120 && c.b < 160;
    }
    return false;
}

struct Spot {
    size_t pixels = 0;
    float meanRow = 0.0f;  // picture rows count from the top
};

// The pixels of the lamp's colour in the picture's middle.
Spot lampSpot(const sdl::Picture& p, Lamp lamp, int half = 40) {
    Spot s;
    for (int y = p.size.y / 2 - half; y < p.size.y / 2 + half; ++y)
        for (int x = p.size.x / 2 - half; x < p.size.x / 2 + half; ++x)
            if (looksLike(lamp, p.at(x, y))) {
                ++s.pixels;
                s.meanRow += static_cast<float>(y);
            }
    if (s.pixels) s.meanRow /= static_cast<float>(s.pixels);
    return s;
}

}  // namespace

TEST_F(TrafficRenderTest, AQueueAtARedLight) {
    build([this](SceneObject& root) {
        const game::TownParts parts = game::buildTown(root, town);
        traffic = game::addTownTraffic(root, game::content::StreetGraph(town), parts);
    });
    // The first car that holds at a light with another car behind it.
    const game::TrafficFlow::Car* first = nullptr;
    for (int f = 0; f < 60 * 60 && !first; ++f) {
        engine.runFrame(1.0 / 60);
        for (const auto& car : traffic.flow->cars())
            if (car.hold == game::TrafficFlow::Hold::Light && car.mover->travelSpeed() == 0.0f) {
                for (const auto& other : traffic.flow->cars())
                    if (other.blocker >= 0 && &traffic.flow->cars()[static_cast<size_t>(other.blocker)] == &car) first = &car;
            }
    }
    ASSERT_TRUE(first) << "no queue formed at a light in a minute";
    const SceneObject& car = first->mover->object();
    const glm::vec3 at = car.position(), ahead = car.forward();
    const sdl::Picture p = look(at - ahead * 22.0f + glm::vec3(0, 5, 0) + car.right() * 3.0f, at + ahead * 6.0f, "queue");
    EXPECT_GT(lampSpot(p, Lamp::Red, p.size.y / 2).pixels, 0u) << "the red the queue waits at is in view";
}

// One light group on open ground, seen from a driver's seat 100 m down its approach with each
// lamp lit in turn: the lamp shows as a spot of its colour, red highest and green lowest.
TEST_F(TrafficRenderTest, EachLampReadsFrom100MetresAndByItsPlace) {
    game::SignalGroupParts group;
    build([&group](SceneObject& root) {
        game::content::StopLine line;
        line.heading = {0, 0, 1};
        line.centre = {-3, 0, -2};
        line.pole = {0, 0, 0};
        group = game::spawnSignalGroup(root, {.name = "group", .line = line});
    });
    const glm::vec3 head = group.root->position() + glm::vec3(0, 4.6f, 0);
    float lastRow = -1.0f;
    for (Lamp lamp : {Lamp::Red, Lamp::Yellow, Lamp::Green}) {
        group.red->setActive(lamp == Lamp::Red);
        group.yellow->setActive(lamp == Lamp::Yellow);
        group.green->setActive(lamp == Lamp::Green);
        const char* names[] = {"red", "yellow", "green"};
        const sdl::Picture p = look(head + glm::vec3(-3, -2.1f, -100), head, std::string("lamp-") + names[int(lamp)] + "-100m");
        const Spot spot = lampSpot(p, lamp);
        EXPECT_GE(spot.pixels, 6u) << names[int(lamp)] << " at 100 m";
        EXPECT_GT(spot.meanRow, lastRow) << names[int(lamp)] << " lies below the lamp above it";
        lastRow = spot.meanRow;
    }
}
