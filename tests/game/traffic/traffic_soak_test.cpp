// Ten minutes of game time in the play scene with all its traffic, headless: no two cars overlap for
// longer than a moment, every car gets through an intersection, none stands longer than a light
// cycle, none runs a red light. The figures are printed and kept as test properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "content/game_content.h"
#include "core/scene_names.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "scenes/scene_table.h"
#include "support/one_scene_engine.h"
#include "traffic/ChowkSignalManager.h"
#include "traffic/TrafficFlow.h"
#include "traffic/traffic_census.h"

namespace {

// The play scene as the game loads it, the chosen bus standing at its spawn point.
struct PlaySceneWithTraffic {
    const game::content::GameContent content = game::content::loadGameContent(engine::content::contentFolder());
    engine::Engine engine;
    game::TrafficFlow* flow = nullptr;
    std::vector<game::ChowkSignalManager*> signals;

    PlaySceneWithTraffic() {
        game::registerScenes(engine, content);
        engine.loadScene(5);
        engine.runFrame(testsupport::kFrame);
        flow = engine.findByName("Traffic")->getComponent<game::TrafficFlow>();
        engine.sceneRoot().visit([this](engine::SceneObject& o) {
            if (auto* s = o.getComponent<game::ChowkSignalManager>()) signals.push_back(s);
        });
    }
    game::TrafficCensus::Figures census(int minutes) {
        game::TrafficCensus census(*flow);
        for (int f = 0; f < minutes * 60 * 60; ++f) {
            census.beforeFrame();
            engine.runFrame(testsupport::kFrame);
            census.afterFrame(testsupport::kFrame);
        }
        return census.figures();
    }
};

// The census itself bites: with the flow switched off, cars drive through each other and the reds.
TEST(TrafficSoak, WithoutTheFlowCarsCollideAndRunReds) {
    PlaySceneWithTraffic run;
    run.flow->setEnabled(false);
    const auto fig = run.census(2);
    EXPECT_GT(fig.overlapsOverHalfASecond, 0);
    EXPECT_GT(fig.redLightsRun, 0);
}

TEST(TrafficSoak, TenMinutesOfPlaySceneTraffic) {
    PlaySceneWithTraffic run;
    const size_t cars = run.flow->cars().size();
    ASSERT_GE(cars, 20u);
    ASSERT_LE(cars, 40u);
    ASSERT_EQ(run.signals.size(), run.content.town.intersections.size());
    ASSERT_TRUE(run.engine.findWithTag(game::names::tag::player)) << "the chosen bus stands in the scene";
    float longestCycle = 0.0f;
    for (const auto* s : run.signals) longestCycle = std::max(longestCycle, s->cycleLength());

    const auto fig = run.census(10);
    std::cout << cars << " cars, 10 min: longest overlap " << fig.longestOverlap << " s ("
              << fig.overlapsOverHalfASecond << " over 0.5 s), fewest junctions passed " << fig.fewestJunctionsPassed
              << " (all cars " << fig.junctionsPassed << "), longest stand " << fig.longestStand
              << " s, not for the bus " << fig.longestStandNotForPlayer << " s (longest light cycle " << longestCycle << " s), red lights run " << fig.redLightsRun << "\n";
    RecordProperty("cars", static_cast<int>(cars));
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
