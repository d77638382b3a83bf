// traffic_bench: the play scene as the game builds it (the town, every light, the garage with the
// chosen bus standing at its spawn point, the HUD and panel), with its traffic swapped for 0, 40,
// 80 and 160 cars. Per count: the best of a few timed rounds of frames, then a census of a further
// run (overlaps, junctions passed, longest stand, red lights run) outside the timing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/game_content.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "scenes/play_scene.h"
#include "scenes/scene_table.h"
#include "scenes/town_traffic.h"
#include "traffic/TrafficFlow.h"
#include "traffic/traffic_census.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Run {
    engine::Engine engine;
    game::TownTrafficParts traffic;

    Run(const game::content::GameContent& content, int cars) {
        game::registerScenes(engine, content);  // the services' templates the scene asks for
        std::vector<engine::Engine::SceneBuilder> table(6, [](engine::SceneObject&) {});
        table[5] = [this, &content, cars](engine::SceneObject& root) {
            game::PlaySceneParts parts = game::buildPlayScene(root, content);
            if (cars > 0)
                traffic = game::addTownTraffic(parts, content, {.cars = cars});
        };
        engine.setSceneTable(std::move(table));
        engine.loadScene(5);
        for (int f = 0; f < 120; ++f) engine.runFrame(kFrame);  // the bus is chosen and frozen by now
    }
    double microsPerFrame(long frames) {
        const auto start = std::chrono::steady_clock::now();
        for (long f = 0; f < frames; ++f) engine.runFrame(kFrame);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / static_cast<double>(frames);
    }
};

}  // namespace

int main(int argc, char** argv) {
    long frames = 3600;
    int rounds = 3, censusMinutes = 10, only = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1L, std::atol(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--census-minutes")) censusMinutes = std::max(0, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--cars")) only = std::max(0, std::atoi(argv[i + 1]));
    }
    engine::setLogToStderr(false);  // the bus's probe writes two lines a frame
    const auto content = game::content::loadGameContent(engine::content::contentFolder());

    std::printf("play scene, headless, frames of 1/60 s, best of %d rounds of %ld frames\n", rounds, frames);
    double empty = 0.0;
    for (int cars : {0, 40, 80, 160}) {
        if (only >= 0 && cars != 0 && cars != only) continue;
        Run run(content, cars);
        double best = 1e30;
        for (int r = 0; r < rounds; ++r) best = std::min(best, run.microsPerFrame(frames));
        if (cars == 0) empty = best;
        const size_t placed = run.traffic.cars.size();
        std::printf("  %3d cars asked, %3zu placed: %7.1f us/frame, traffic %6.1f us%s\n", cars, placed, best, best - empty,
                    cars == 40 ? "  (target <= 150 us/frame)" : "");
        if (cars == 0 || censusMinutes == 0) continue;
        game::TrafficCensus census(*run.traffic.flow);
        for (long f = 0; f < censusMinutes * 3600L; ++f) {
            census.beforeFrame();
            run.engine.runFrame(kFrame);
            census.afterFrame(kFrame);
        }
        const auto fig = census.figures();
        std::printf("      census of %d min: longest overlap %.2f s, fewest junctions passed %d (all %d), "
                    "longest stand %.1f s (%.1f s not for the bus), red lights run %d\n",
                    censusMinutes, fig.longestOverlap, fig.fewestJunctionsPassed, fig.junctionsPassed, fig.longestStand,
                    fig.longestStandNotForPlayer, fig.redLightsRun);
    }
    return 0;
}
