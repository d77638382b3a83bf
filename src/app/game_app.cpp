// Sets up a run (data folder lock, settings file, engine, scenes), runs frames until the game
// quits, the frame budget is spent or a signal arrives, then saves.
#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/settings_file.h"
#include "scenes/scene_table.h"

namespace app {
namespace {
volatile std::sig_atomic_t stopSignal = 0;
void onSignal(int sig) { stopSignal = sig; }
}  // namespace

int runGame(const Options& options) {
    if (options.logFile && !engine::setLogFile(*options.logFile)) {
        std::fprintf(stderr, "busgame: cannot write the log file %s\n", options.logFile->c_str());
        return 1;
    }
    const std::filesystem::path dataDir = options.dataDir ? std::filesystem::path(*options.dataDir)
                                                          : engine::defaultDataFolder();
    engine::DataFolderLock lock;
    std::string error;
    if (!lock.acquire(dataDir, error)) {
        std::fprintf(stderr, "busgame: %s\n", error.c_str());
        return 1;
    }

    engine::Engine engine;
    engine::SettingsFile settingsFile(dataDir);
    settingsFile.load(engine.settings());
    engine.setSettingsFile(&settingsFile);
    engine.platform().kind = options.platform;
    const std::uint64_t seed =
        options.seed ? *options.seed
                     : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine.random().reseed(seed);
    engine::debugLog("busgame " BUSGAME_VERSION " on " + std::string(engine::platformName(options.platform)) +
                     ", seed " + std::to_string(seed));

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    game::registerScenes(engine);
    engine.loadScene(0);

    // Headless runs use a fixed frame time so that every run is the same.
    std::int64_t frame = 0;
    while (!engine.platform().quitRequested() && !stopSignal && (!options.frames || frame < *options.frames)) {
        engine.runFrame(engine::GameTime::kHeadlessFrame);
        ++frame;
    }
    engine.saveSettings();
    return 0;
}

}  // namespace app
