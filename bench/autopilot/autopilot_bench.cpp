// A whole career level played headless by the autopilot through the real play scene (town,
// traffic, stops, HUD, panel), as `busgame --headless --autopilot` runs it: the wall time of the
// level and the average cost of its frames.
//   autopilot_bench [--level N] [--vehicle N] [--seed N]   (default level 15, six stops)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "autopilot/Autopilot.h"
#include "content/game_content.h"
#include "core/progress_rules.h"
#include "core/settings_keys.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "frontend/ModeSelection.h"
#include "scenes/scene_table.h"
#include "services/services_setup.h"

// Reads the options, sets up content, engine and services, writes the chosen level and bus into
// the settings, then runs frames until the platform reports a quit or the frame cap is reached.
// The autopilot leaves its result in a verdict that is printed after the loop with the timings.
int main(int argc, char** argv) {
    int level = 15, vehicle = 0;
    unsigned long seed = 15;
    for (int i = 1; i < argc; ++i) {
        // A flag given last, without its value, fails the bounds test and falls through to the
        // usage message and exit code 2.
        if (!std::strcmp(argv[i], "--level") && i + 1 < argc) level = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--vehicle") && i + 1 < argc) vehicle = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::strtoul(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: autopilot_bench [--level N] [--vehicle N] [--seed N]\n");
            return 2;
        }
    }
    engine::setLogToStderr(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "busgame-autopilot-bench";
    std::filesystem::create_directories(data);
    {
        // Declared before the engine, so it is destroyed after it: the registered scenes read this
        // content.
        const auto content = game::content::loadGameContent(engine::content::contentFolder());
        engine::Engine engine;
        engine.random().reseed(seed);
        game::autopilot::Verdict verdict;
        game::registerScenes(engine, content, {.autopilot = true, .verdict = &verdict});
        game::setUpServices(engine, content.services, {data, true, false});
        auto& store = engine.settings();
        // Runs before the sets below, so the level and bus chosen here win over any first value it
        // writes.
        game::progress::applyMainMenuFirstValues(store);
        store.set(game::keys::levelno, level);
        store.set(game::keys::unlocklevelno, level);
        store.set(game::keys::vehicle, vehicle);
        store.set(game::keys::vehicleLock(vehicle), game::keys::kOwned);
        game::ModeSelection::freeMode = false;

        // The clock starts before the load, so the per-frame average carries a share of that cost
        // too.
        const auto start = std::chrono::steady_clock::now();
        engine.loadScene(game::sceneNumbers::play);
        long frames = 0;
        // The cap is 43,200 frames, so a run that never asks to quit still ends.
        while (!engine.platform().quitRequested() && frames < 60L * 60 * 12) {
            engine.runFrame(engine::GameTime::kHeadlessFrame);
            ++frames;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Still undecided if the loop ended without a result; the exit code is 0 either way.
        std::printf("%s\n", verdict.decided ? verdict.line.c_str() : "autopilot: did not finish");
        // For example, 1.8 s over 36,000 frames prints 50.0 us per frame.
        std::printf("level %d with bus %d: %.2f s of wall time (target at most 2), %ld frames, %.1f us per frame\n", level,
                    vehicle, seconds, frames, 1e6 * seconds / static_cast<double>(frames));
    }
    // Comes after the inner block, so the engine is gone before its data folder is deleted.
    std::filesystem::remove_all(data);
    return 0;
}
