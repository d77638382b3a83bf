// Sets up a run (data folder lock, settings file, engine, scenes), runs frames until the game
// quits, the frame budget is spent or a signal arrives, then saves.
#include "app/game_app.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "backends/headless/headless_backend.h"
#include "backends/sdl/audio_mixer.h"
#include "backends/sdl/sdl_backend.h"
#include "engine/audio/headless_audio.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_system.h"

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/settings_file.h"
#include "content/sounds.h"
#include "scenes/sandbox_scene.h"
#include "scenes/scene_table.h"
#include "services/services_setup.h"

namespace app {
namespace {
volatile std::sig_atomic_t stopSignal = 0;
constexpr int kMaxWindowFps = 120;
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
    // The sandbox stands in for the scene chain; the game's scene numbers stay as they are.
    if (options.sandbox) engine.setSceneTable({game::buildSandboxScene});
    if (!game::setUpServices(engine, {dataDir, options.headless, options.adsLog}, error)) {
        std::fprintf(stderr, "busgame: %s\n", error.c_str());
        return 1;
    }

    // The platform: a window, an offscreen one for a picture, or nothing at all. It is added
    // before anything else so that its input is in when the UI reads pointers.
    std::unique_ptr<engine::sdl::SdlBackend> window;
    engine::headless::HeadlessBackend headless(engine, {options.width, options.height});
    if (options.screenshot || !options.headless) {
        // Texts need the font; say so now rather than at the first label.
        try {
            engine::ui::requireFonts();
        } catch (const engine::ui::FontMissingError& e) {
            std::fprintf(stderr, "busgame: %s\n", e.what());
            return 1;
        }
        // A picture needs no display: SDL's offscreen driver gives a GL context through EGL.
        if (options.screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::WindowOptions w;
        w.size = {options.width, options.height};
        w.visible = !options.screenshot;
        w.vsync = !options.screenshot;
        window = engine::sdl::SdlBackend::open(engine, w, error);
        if (!window) {
            std::fprintf(stderr, "busgame: %s\n", error.c_str());
            return 1;
        }
        engine::debugLog("renderer: " + window->glDescription());
        engine.addSystem(window.get());
    } else {
        engine.addSystem(&headless);
    }
    // The UI after the platform, so pointer events are in before it dispatches them.
    auto& uiSystem = engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(engine));
    (void)uiSystem;
    // Sound through the mixer in a window (silent, after one log line, without a device);
    // headless runs and pictures only keep the books.
    if (options.headless || options.screenshot) engine.adoptSystem(std::make_unique<engine::audio::HeadlessAudio>());
    else engine.adoptSystem(std::make_unique<engine::sdl::MixerAudio>());
    // The songs take a moment to compose: start them now, while the loading scene shows.
    game::content::prepareSounds();
    struct SystemGuard {
        engine::Engine& e;
        engine::EngineSystem* s;
        ~SystemGuard() { e.removeSystem(s); }
    } guard{engine, window ? static_cast<engine::EngineSystem*>(window.get()) : &headless};

    engine.loadScene(0);

    // Headless runs and pictures use a fixed frame time so that every run is the same; a window
    // runs on the clock.
    const bool fixedTime = options.headless || options.screenshot;
    std::optional<std::int64_t> frames = options.frames;
    if (options.screenshot && !frames) frames = 60;
    auto last = std::chrono::steady_clock::now();
    std::int64_t frame = 0;
    while (!engine.platform().quitRequested() && !stopSignal && (!frames || frame < *frames)) {
        double dt = engine::GameTime::kHeadlessFrame;
        if (!fixedTime) {
            const auto now = std::chrono::steady_clock::now();
            if (frame > 0) dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.runFrame(dt);
        ++frame;
        // Without vsync (a virtual display, a driver that ignores it) the loop would spin a core at
        // hundreds of frames a second: hold it near the display rate instead.
        if (!fixedTime) {
            const auto due = last + std::chrono::microseconds(1'000'000 / kMaxWindowFps);
            if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
        }
    }
    engine.saveSettings();
    if (options.screenshot) {
        if (!engine::sdl::writePng(*options.screenshot, window->readPicture())) {
            std::fprintf(stderr, "busgame: cannot write the picture %s\n", options.screenshot->c_str());
            return 1;
        }
        engine::debugLog("picture of frame " + std::to_string(frame) + " written to " + *options.screenshot);
    }
    return 0;
}

}  // namespace app
