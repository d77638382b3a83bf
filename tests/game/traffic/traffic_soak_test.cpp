// Ten minutes of game time in the town with all its traffic, headless: no two cars overlap for
// longer than a moment, every car gets through an intersection, none stands longer than a light
// cycle, none runs a red light. The figures are printed and kept as test properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "content/street_graph.h"
#include "content/town_loader.h"
#include "engine/content/content_folder.h"
#include "scenes/town_builder.h"
#include "scenes/town_traffic.h"
#include "support/one_scene_engine.h"
#include "traffic/ChowkSignalManager.h"
#include "traffic/TrafficFlow.h"
#include "traffic/traffic_census.h"

namespace {

struct TownWithTraffic : testsupport::OneSceneEngine {
    const game::content::TownDescription town = game::content::loadTown(engine::content::contentFolder() / game::content::kTownFile);
    const game::content::StreetGraph graph{town};
    game::TownTrafficParts traffic;

    TownWithTraffic() {
        loadScene([this](engine::SceneObject& root) {
            const game::TownParts parts = game::buildTown(root, town);
            traffic = game::addTownTraffic(root, graph, parts);
        });
    }
    game::TrafficCensus::Figures census(int minutes) {
        game::TrafficCensus census(*traffic.flow);
        for (int f = 0; f < minutes * 60 * 60; ++f) {
            census.beforeFrame();
            frames(1);
            census.afterFrame(testsupport::kFrame);
        }
        return census.figures();
    }
};

// The census itself bites: with the flow switched off, cars drive through each other and the reds.
TEST(TrafficSoak, WithoutTheFlowCarsCollideAndRunReds) {
    TownWithTraffic run;
    run.traffic.flow->setEnabled(false);
    const auto fig = run.census(2);
    EXPECT_GT(fig.overlapsOverHalfASecond, 0);
    EXPECT_GT(fig.redLightsRun, 0);
}

TEST(TrafficSoak, TenMinutesOfTownTraffic) {
    TownWithTraffic run;
    const game::TownTrafficParts& traffic = run.traffic;
    ASSERT_GE(traffic.cars.size(), 20u);
    ASSERT_LE(traffic.cars.size(), 40u);
    float longestCycle = 0.0f;
    for (const auto* s : traffic.signals) longestCycle = std::max(longestCycle, s->cycleLength());

    const auto fig = run.census(10);
    std::cout << traffic.cars.size() << " cars, 10 min: longest overlap " << fig.longestOverlap << " s ("
              << fig.overlapsOverHalfASecond << " over 0.5 s), fewest junctions passed " << fig.fewestJunctionsPassed
              << " (all cars " << fig.junctionsPassed << "), longest stand " << fig.longestStand
              << " s (longest light cycle " << longestCycle << " s), red lights run " << fig.redLightsRun << "\n";
    RecordProperty("cars", static_cast<int>(traffic.cars.size()));
    RecordProperty("longest_overlap_ms", static_cast<int>(fig.longestOverlap * 1000));
    RecordProperty("fewest_junctions_passed", fig.fewestJunctionsPassed);
    RecordProperty("longest_stand_ms", static_cast<int>(fig.longestStand * 1000));
    RecordProperty("red_lights_run", fig.redLightsRun);

    EXPECT_LE(fig.longestOverlap, 0.5);
    EXPECT_GE(fig.fewestJunctionsPassed, 1);
    EXPECT_LE(fig.longestStandNotForPlayer, longestCycle);
    EXPECT_EQ(fig.redLightsRun, 0);
}

}  // namespace
