// Sets up a run (content, data folder lock, settings file, engine, platform systems, scenes), runs
// frames until the game quits, the frame budget is spent or a signal arrives, then saves.
#include "app/game_app.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <sstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "backends/web/web_platform.h"
#endif

#include "app/outside_file.h"
#include "app/play_options.h"
#include "app/recording.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "backends/headless/headless_backend.h"
#include "backends/sdl/audio_mixer.h"
#include "backends/sdl/sdl_backend.h"
#include "content/game_content.h"
#include "engine/audio/headless_audio.h"
#include "engine/content/content_folder.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/input_recording.h"
#include "engine/log.h"
#include "engine/player_notices.h"
#include "engine/render/mesh.h"
#include "engine/safe_file.h"
#include "engine/settings_file.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_system.h"
#include "core/settings_keys.h"
#include "autopilot/Autopilot.h"
#include "presentation/graphics_quality.h"
#include "scenes/sandbox_scene.h"
#include "scenes/scene_table.h"
#include "presentation/NoticeToast.h"
#include "services/services_setup.h"

namespace app {
namespace {
volatile std::sig_atomic_t stopSignal = 0;

// SIGINT, SIGTERM and SIGHUP (a closed terminal) end the run at the next frame, which saves. So
// that nothing can hold the program after that, a second signal ends it at once and, should the
// end itself not come within a second, the alarm does.
void onSignal(int sig) {
    stopSignal = sig;
    alarm(1);
}

void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "busgame: %s\n", message.c_str());
    return 1;
}

constexpr std::size_t kLargestScript = 1024 * 1024;

std::optional<script::Script> readScript(const std::string& file, std::string& error) {
    std::string text;
    if (const std::string why = readOutsideFile(file, kLargestScript, text); !why.empty()) {
        error = "cannot read the script " + file + ": " + why;
        return std::nullopt;
    }
    auto parsed = script::parse(text);
    if (auto* e = std::get_if<script::SyntaxError>(&parsed)) {
        error = "script " + file + ":" + std::to_string(e->line) + ": " + e->what;
        return std::nullopt;
    }
    return std::get<script::Script>(std::move(parsed));
}

std::optional<recording::Recording> readRecording(const std::string& file, const engine::SettingsSchema& keys,
                                                  std::string& error) {
    std::string text;
    if (const std::string why = readOutsideFile(file, recording::kLargestFile, text); !why.empty()) {
        error = "cannot read the recording " + file + ": " + why;
        return std::nullopt;
    }
    recording::ReadResult read = recording::parse(text, file, BUSGAME_VERSION, keys);
    error = read.error;
    return std::move(read.recording);
}

// A replay's frames, one at a time: the loop asks for the frame's time, the input system for its input.
class ReplayCursor {
public:
    explicit ReplayCursor(const recording::Recording& r) : frames_(r.frames) {}
    std::optional<double> nextTime() const {
        if (at_ >= frames_.size()) return std::nullopt;
        return recording::frameSeconds(frames_[at_]);
    }
    const engine::InputFrame* take() {
        if (at_ >= frames_.size()) return nullptr;
        const recording::Frame& f = frames_[at_];
        if (++used_ >= f.count) {
            used_ = 0;
            ++at_;
        }
        return &f.input;
    }

private:
    const std::vector<recording::Frame>& frames_;
    size_t at_ = 0;
    std::int64_t used_ = 0;
};

// A replay keeps nothing of the player's: it runs in a fresh folder, removed when it ends.
struct ReplayFolder {
    std::filesystem::path path;
    explicit ReplayFolder(bool make) {
        if (!make) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "busgame-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ReplayFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// Why a picture could not be written to `file`, or empty when it can: asked before the first frame
// so that a long run does not end in a file that was never possible.
std::string pictureFileFault(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return "it is a folder";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
    if (access(folder.c_str(), W_OK | X_OK) != 0) return "its folder " + folder.string() + " cannot be written";
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        // A FIFO or a device would hold the game at its last frame.
        if (!S_ISREG(st.st_mode)) return "it is not a regular file";
        if (access(file.c_str(), W_OK) != 0) return "it cannot be overwritten";
    }
    return "";
}

// A window, an offscreen one for a picture, or nothing at all, then the UI and sound. The platform
// comes first so its input is in when the UI reads pointers. The engine owns them all, so they
// outlive every scene object. Returns the window (null headless); sets `error` on failure.
engine::sdl::SdlBackend* installPlatform(engine::Engine& engine, const Options& options,
                                         std::unique_ptr<engine::EngineSystem> inputTap, bool& ok, std::string& error) {
    ok = true;
    engine::sdl::SdlBackend* window = nullptr;
    if (options.screenshot || !options.headless) {
        // Texts need the font; say so now rather than at the first label.
        try {
            engine::ui::requireFonts();
        } catch (const engine::ui::FontMissingError& e) {
            error = e.what();
            ok = false;
            return nullptr;
        }
        // A picture needs no display: SDL's offscreen driver gives a GL context through EGL.
        if (options.screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::WindowOptions w;
        w.size = {options.width, options.height};
        w.visible = !options.screenshot;
        w.vsync = !options.screenshot;
        // Runs that repeat exactly (scripts, pictures) draw as fast as they can.
        w.frameRate = options.screenshot || options.script ? 0 : options.fps;
        std::unique_ptr<engine::sdl::SdlBackend> opened = engine::sdl::SdlBackend::open(engine, w, error);
        if (!opened) {
            ok = false;
            return nullptr;
        }
        engine::debugLog("renderer: " + opened->glDescription());
        window = opened.get();
        engine.adoptSystem(std::move(opened));
#ifdef __EMSCRIPTEN__
        engine::web::install(engine);  // after the window: the page's tilt has the last word
#endif
    } else {
        // Nothing will be drawn: the meshes the scenes build need not keep their vertices.
        engine::render::keepMeshVertices(false);
        engine.adoptSystem(std::make_unique<engine::headless::HeadlessBackend>(
            glm::ivec2(options.width, options.height)));
    }
    // A recorder or a replayer sits between the devices and the UI, which reads what they leave.
    if (inputTap) engine.adoptSystem(std::move(inputTap));
    engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(engine));
    // Sound through the mixer in a window (silent, after one log line, without a device);
    // headless runs and pictures only keep the books.
    if (options.headless || options.screenshot) engine.adoptSystem(std::make_unique<engine::audio::HeadlessAudio>());
    else engine.adoptSystem(std::make_unique<engine::sdl::MixerAudio>());
    return window;
}

// Milliseconds since the process began (exec included), to the kernel's tick; -1 where unknown.
long millisecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
    return std::lround(emscripten_get_now());  // since the page was opened
#endif
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name = stat.rfind(')');  // the program's name may hold spaces
    if (name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    unsigned long long startTicks = 0;
    timespec now{};
    const long hz = sysconf(_SC_CLK_TCK);
    if (!(fields >> startTicks) || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double started = static_cast<double>(startTicks) / static_cast<double>(hz);
    return std::lround((static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started) * 1000.0);
}

// Where frame times come from: the clock in a window, the fixed step headless, in pictures and
// scripts, and the recording in a replay (whose frames are held to their times in a window).
struct FrameClock {
    bool fixed = true;
    bool paced = false;  // a window: frames wait for the clock
    recording::Writer* writer = nullptr;
    ReplayCursor* replay = nullptr;
};

// What a run holds, made in order and ended in reverse as locals would be; or kept for good, where a
// browser's frame loop goes on after runGame has left (its leaving unwinds the stack).
class RunParts {
public:
    RunParts() = default;
    RunParts(const RunParts&) = delete;
    RunParts& operator=(const RunParts&) = delete;
    ~RunParts() {
        for (auto it = ends_.rbegin(); it != ends_.rend(); ++it) (*it)();
    }
    template <class T, class... Args>
    T& make(Args&&... args) {
        T* part = new T(std::forward<Args>(args)...);
        ends_.push_back([part] { delete part; });
        return *part;
    }
    void keepForGood() { ends_.clear(); }

private:
    std::vector<std::function<void()>> ends_;
};

// The frames of a run, one step at a time, so that a browser, which must not be blocked, can call
// each from its own frame loop.
struct FrameLoop {
    engine::Engine& engine;
    FrameClock clock;
    std::optional<std::int64_t> frames;
    bool window;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point replayDue = last;
    std::int64_t frame = 0;

    // Runs one frame; false once the run is over (and then runs nothing).
    bool step() {
        if (engine.platform().quitRequested() || stopSignal || (frames && frame >= *frames)) return false;
        double dt = engine::GameTime::kHeadlessFrame;
        const auto now = std::chrono::steady_clock::now();
        if (clock.replay) {
            const std::optional<double> recorded = clock.replay->nextTime();
            if (!recorded) return false;
            dt = *recorded;
        } else {
            if (!clock.fixed && frame > 0) dt = std::chrono::duration<double>(now - last).count();
            // What the recording says is what ran: the measured time to the microsecond.
            if (clock.writer) dt = clock.writer->frameTime(dt, clock.fixed);
        }
        last = now;
        engine.runFrame(dt);
        ++frame;
        // How soon a player sees something is the start-up figure that matters.
        if (frame == 1 && window)
            engine::debugLog("first frame shown " + std::to_string(millisecondsSinceProcessStart()) +
                             " ms after the program started");
        // A window paces itself (the backend's frame cap); a replay in one also keeps to the recorded
        // clock as a whole, so that it plays at the pace it was recorded and a slow frame is made up.
        if (clock.paced && clock.replay) {
            using Clock = std::chrono::steady_clock;
            replayDue += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
            if (Clock::now() < replayDue) std::this_thread::sleep_until(replayDue);
        }
        return true;
    }
};

// Returns the number of frames run.
std::int64_t runFrames(engine::Engine& engine, const FrameClock& clock, std::optional<std::int64_t> frames, bool window) {
    FrameLoop loop{engine, clock, frames, window};
    while (loop.step()) {}
    return loop.frame;
}

#ifdef __EMSCRIPTEN__
// A page may not block: the browser calls a frame each time it paints. Setting its loop leaves
// runGame at once, so the run's parts must have been kept for good.
void runFramesInBrowser(engine::Engine& engine, const FrameClock& clock, std::optional<std::int64_t> frames,
                        std::function<void()> finish) {
    static FrameLoop* loop = nullptr;
    static std::function<void()> done;
    loop = new FrameLoop{engine, clock, frames, true};
    done = std::move(finish);
    emscripten_set_main_loop(
        [] {
            if (loop->step()) return;
            emscripten_cancel_main_loop();
            done();
        },
        0, true);
}
#endif

// A script that changes the game other than through input cannot be repeated by a replay.
std::string unrecordableStep(const script::Script& s) {
    for (const script::Step& step : s.steps)
        if (step.action == script::Action::Slider || step.action == script::Action::Store)
            return "line " + std::to_string(step.line) + " (" + step.source + ")";
    return "";
}
}  // namespace

int runGame(const Options& options) {
    stopOnSignals();
    // The terminal stays quiet unless asked: the log goes to its file (below).
    engine::setLogToStderr(options.verbose);
    std::string why;
    if (options.logFile && !engine::setLogFile(*options.logFile, &why))
        return fail("cannot write the log file " + *options.logFile + ": " + why);
    // Every content file is read and checked before anything else happens: a fault in one stops
    // the game here, before a window opens or the data folder is touched.
    RunParts parts;
    auto& content = parts.make<game::content::GameContent>();
    try {
        content = game::content::loadGameContent(engine::content::contentFolder());
    } catch (const engine::content::ContentError& e) {
        return fail(e.what());
    }
    // The levels and buses there are, as the content counts them.
    const int levelCount = content.levels.count();
    const int vehicleCount = static_cast<int>(content.vehicles.size());
    if (const std::string wrong = checkAgainstContent(options, levelCount, vehicleCount); !wrong.empty()) {
        std::fprintf(stderr, "busgame: %s\n\n%s", wrong.c_str(), usage().c_str());
        return 2;
    }
    const engine::SettingsSchema declared = game::keys::declaredKeys(levelCount, vehicleCount);
    // A script or a recording is read whole before anything runs, so that a fault never surfaces
    // halfway.
    std::optional<script::Script> steps;
    if (options.script) {
        std::string error;
        steps = readScript(*options.script, error);
        if (!steps) {
            std::fprintf(stderr, "busgame: %s\n", error.c_str());
            return 2;
        }
        if (const std::string step = unrecordableStep(*steps); options.record && !step.empty()) {
            std::fprintf(stderr, "busgame: --record: the script's %s changes the game directly, not through input, so "
                                 "a replay could not repeat it\n", step.c_str());
            return 2;
        }
    }
    std::optional<recording::Recording> replay;
    if (options.replay) {
        std::string error;
        replay = readRecording(*options.replay, declared, error);
        if (!replay) {
            std::fprintf(stderr, "busgame: %s\n", error.c_str());
            return 2;
        }
    }
    if (options.screenshot)
        if (const std::string fault = pictureFileFault(*options.screenshot); !fault.empty())
            return fail("cannot write the picture " + *options.screenshot + ": " + fault);

    // What shapes the run beside its input: the command line's, or the recording's in a replay.
    Options run = options;
    recording::RunChoices choices;
    if (replay) {
        choices = replay->run;
        run.seed = choices.seed;
        run.platform = choices.platform;
        run.mode = choices.mode;
        run.level = choices.level;
        run.vehicle = choices.vehicle;
        run.autopilot = choices.autopilot;
        run.sandbox = choices.sandbox;
        run.adsLog = choices.adsLog;
    } else {
        choices.version = BUSGAME_VERSION;
        choices.platform = options.platform;
        choices.opensPlayScene = options.opensPlayScene();
        choices.mode = options.mode;
        choices.level = options.level;
        choices.vehicle = options.vehicle;
        choices.autopilot = options.autopilot;
        choices.demo = options.autopilot && !options.headless && !options.screenshot && !steps;
        choices.quitWhenDone = !steps;
        choices.sandbox = options.sandbox;
        choices.servicesHeadless = options.headless;
        choices.adsLog = options.adsLog;
    }

    std::string error;
    ReplayFolder replayFolder(replay.has_value());
    if (replay && replayFolder.path.empty()) return fail("cannot make a folder for the replay");
    const std::filesystem::path& dataDir = parts.make<std::filesystem::path>(
        replay ? replayFolder.path : options.dataDir ? std::filesystem::path(*options.dataDir) : engine::defaultDataFolder(error));
    if (dataDir.empty())
        return fail("there is nowhere to keep progress and settings: " + error + "; name a folder with --data-dir DIR");
    auto& lock = parts.make<engine::DataFolderLock>();
    // A player at a window who cannot have the data folder (another game holds it, it cannot be
    // made) still plays, told on screen that nothing is saved; a headless run stops, as a script
    // or a test wants.
    const bool window = !options.headless && !options.screenshot;
    const bool haveFolder = lock.acquire(dataDir, error);
    if (!haveFolder && (!window || replay)) return fail(error);
    // The folder is this run's now: its log can be started afresh.
    if (haveFolder && !options.logFile)
        if (const std::string whyNot = engine::openRunLog(dataDir / "busgame.log"); !whyNot.empty())
            engine::notice("busgame: cannot write the log file " + (dataDir / "busgame.log").string() + ": " + whyNot);

    auto& engine = parts.make<engine::Engine>();
    engine::PlayerNotices& notices = engine::PlayerNotices::install(engine);
    auto& settingsFile = parts.make<engine::SettingsFile>(dataDir, declared);
    if (haveFolder) {
        settingsFile.load(engine.settings());
        engine.setSettingsFile(&settingsFile);
        settingsFile.onFirstFailure([&notices](const std::string& reason) {
            notices.post({"PROGRESS NOT SAVED", "The data folder cannot be written (" + reason +
                                                    "). Play goes on and the game keeps trying."});
        });
    } else {
        engine::debugLog(error + "; playing without saving");
        notices.post({"PROGRESS NOT SAVED",
                      lock.heldByAnother() ? "Another busgame is using the saved progress: this one starts afresh and saves nothing."
                                           : "The data folder cannot be used (" + lock.why() + "): this game saves nothing."});
    }
#ifdef __EMSCRIPTEN__
    // In a browser the page decides, before the game starts, whether this tab keeps the progress.
    if (window && !engine::web::ownsProgress())
        notices.post({"PROGRESS NOT SAVED",
                      "The game is open in another tab, which keeps the progress: this one plays without saving."});
    else if (window && !engine::web::storageKept())
        notices.post({"PROGRESS NOT SAVED", "This browser keeps no storage for the game: play goes on without saving."});
#endif
    if (replay) engine.settings().replaceAll(replay->startSettings);
    const engine::SettingsStore::Map startSettings = engine.settings().values();
    if (choices.opensPlayScene) {
        const std::string refused =
            choosePlayFromCommandLine(run, engine.settings(), static_cast<int>(content.vehicles.size()));
        if (!refused.empty()) {
            std::fprintf(stderr, "busgame: %s\n", refused.c_str());
            return 2;
        }
    }
    engine.platform().kind = run.platform;
    const std::uint64_t seed =
        run.seed ? *run.seed : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    choices.seed = seed;
    engine.random().reseed(seed);
    engine::debugLog("busgame " BUSGAME_VERSION " on " + std::string(engine::platformName(run.platform)) + ", seed " +
                     std::to_string(seed));

    // First of the systems, so that its presses and keys are in before the window's and the UI's.
    ScriptRunner* runner = nullptr;
    if (steps)
        runner = static_cast<ScriptRunner*>(&engine.adoptSystem(
            std::make_unique<ScriptRunner>(engine, std::move(*steps), *options.script, declared)));

    auto& verdict = parts.make<game::autopilot::Verdict>();
    game::registerScenes(engine, content,
                         {.autopilot = run.autopilot,
                          .verdict = &verdict,
                          .demo = choices.demo,
                          .quitWhenDone = choices.quitWhenDone});
    // The sandbox stands in for the scene chain; the game's scene numbers stay as they are.
    if (run.sandbox)
        engine.setSceneTable({[&content](engine::SceneObject& root) { game::buildSandboxScene(root, content); }});
    game::setUpServices(engine, content.services, {dataDir, choices.servicesHeadless, run.adsLog});

    recording::Writer writer;
    std::unique_ptr<ReplayCursor> cursor;
    std::unique_ptr<engine::EngineSystem> inputTap;
    if (options.record) {
        if (const std::string whyNot = writer.open(*options.record, choices, startSettings); !whyNot.empty())
            return fail("cannot write the recording " + *options.record + ": " + whyNot);
        inputTap = std::make_unique<engine::InputRecorder>([&writer](const engine::InputFrame& f) { writer.frame(f); });
    } else if (replay) {
        cursor = std::make_unique<ReplayCursor>(*replay);
        inputTap = std::make_unique<engine::InputReplayer>([c = cursor.get()] { return c->take(); });
    }

    bool ok = false;
    engine::sdl::SdlBackend* shown = installPlatform(engine, options, std::move(inputTap), ok, error);
    if (!ok) return fail(error);
    game::graphics::applyStoredScale(engine);  // the menu's settings change it later
    if (runner && shown)
        runner->setPictureWriter([shown](const std::string& file) -> std::string {
            if (const std::string fault = pictureFileFault(file); !fault.empty()) return "cannot write " + file + ": " + fault;
            if (!engine::sdl::writePng(file, shown->readPicture())) return "cannot write " + file;
            engine::debugLog("script: picture written to " + file);
            return "";
        });
    game::spawnNoticeToast(engine.persistentRoot());
    engine.loadScene(choices.opensPlayScene ? game::sceneNumbers::play : game::sceneNumbers::loading);
    std::optional<std::int64_t> frames = options.frames;
    if (options.screenshot && !frames) frames = 60;
    // Scripted runs, like headless ones and pictures, repeat exactly; a replay takes its recorded times.
    FrameClock clock;
    clock.fixed = options.headless || options.screenshot.has_value() || runner || replay;
    clock.paced = shown && !options.screenshot && (!clock.fixed || replay);
    clock.writer = options.record ? &writer : nullptr;
    clock.replay = cursor.get();
#ifdef __EMSCRIPTEN__
    if (shown && !options.screenshot && !runner && !replay && !options.record) {
        parts.keepForGood();
        runFramesInBrowser(engine, clock, frames, [&engine, &settingsFile] {
            engine.saveSettings();
            settingsFile.waitForWrites();
        });
    }
#endif
    const std::int64_t ran = runFrames(engine, clock, frames, shown && !options.screenshot);
    engine.saveSettings();
    const bool saved = settingsFile.waitForWrites();  // the last write reaches the disk before the run ends
    if (stopSignal)
        engine::debugLog(std::string("stopped by a signal (") + strsignal(stopSignal) + "); " +
                         (saved ? "progress saved" : "progress could not be saved"));
    if (options.record) {
        if (const std::string whyNot = writer.finish(ran, engine.settings().values()); !whyNot.empty())
            return fail("cannot write the recording " + *options.record + ": " + whyNot);
        engine::debugLog("record: " + std::to_string(ran) + " frames written to " + *options.record);
    }
    if (runner && engine.platform().quitRequested()) runner->gameQuit();
    if (runner && runner->state() == ScriptRunner::State::Failed) return fail(runner->failure());
    if (runner && runner->state() == ScriptRunner::State::Running)
        return fail("script " + *options.script + ": the run ended " + runner->whereItStands());

    if (options.screenshot) {
        const auto writing = std::chrono::steady_clock::now();
        if (!engine::sdl::writePng(*options.screenshot, shown->readPicture()))
            return fail("cannot write the picture " + *options.screenshot);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - writing);
        engine::debugLog("picture of frame " + std::to_string(ran) + " written to " + *options.screenshot + " in " +
                         std::to_string(took.count()) + " ms");
    }
    if (replay) {
        const std::string& file = *options.replay;
        if (ran < replay->frameCount && options.frames && ran == *options.frames) {
            std::printf("replay: %s: stopped after %lld of %lld frames\n", file.c_str(), static_cast<long long>(ran),
                        static_cast<long long>(replay->frameCount));
            return 0;
        }
        if (ran < replay->frameCount) {
            std::printf("replay: %s: the run stopped at frame %lld of %lld\n", file.c_str(), static_cast<long long>(ran),
                        static_cast<long long>(replay->frameCount));
            return 1;
        }
        if (const std::string differs = recording::firstDifference(replay->endSettings, engine.settings().values());
            !differs.empty()) {
            std::printf("replay: %s: the run ended otherwise than recorded: %s\n", file.c_str(), differs.c_str());
            return 1;
        }
        std::printf("replay: %s: %lld frames, ended as recorded: %s\n", file.c_str(), static_cast<long long>(ran),
                    recording::changes(replay->startSettings, engine.settings().values()).c_str());
        return 0;
    }
    if (run.autopilot && options.headless) {
        if (!verdict.decided) {
            std::printf("autopilot: did not finish within %lld frames\n", static_cast<long long>(ran));
            return 1;
        }
        std::printf("%s\n", verdict.line.c_str());
        return verdict.completed ? 0 : 1;
    }
    return 0;
}

}  // namespace app
