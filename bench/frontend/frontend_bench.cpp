// How quickly the menus come up in a window: from program start to the main menu's first drawn
// frame, less the loading scene's own 2 s wait (start to the loading card's first drawn frame,
// plus the menu's load to its first drawn frame), and from a press of a menu button to the first
// drawn frame of the scene it leads to. Each start is a fresh child process; the press figures are
// the best and the middle of several rounds through the chain; then how fast the first three
// menus draw.
//   frontend_bench [--rounds N]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_backend.h"
#include "content/game_content.h"
#include "core/settings_keys.h"
#include "engine/audio/headless_audio.h"
#include "engine/content/content_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "scenes/scene_table.h"
#include "services/services_setup.h"

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Presses a point at the start of the next frame, before the UI reads the pointers.
struct Finger : engine::EngineSystem {
    std::optional<glm::vec2> at;
    void pollInput(engine::Input& in) override {
        if (!at) return;
        in.addPointerEvent({5, engine::PointerPhase::Press, *at});
        in.addPointerEvent({5, engine::PointerPhase::Release, *at});
        at.reset();
    }
};

// Notes when a scene load begins: the end of the loading scene's wait.
struct LoadWatch : engine::EngineSystem {
    Clock::time_point began;
    void sceneUnloading() override { began = Clock::now(); }
};

// The game as the program sets it up, in a window; the data folder is a fresh one.
struct Game {
    std::filesystem::path data;
    game::content::GameContent content;
    engine::Engine engine;
    Finger* finger = nullptr;
    LoadWatch* loads = nullptr;

    explicit Game(const std::filesystem::path& dataFolder) : data(dataFolder) {}

    bool open() {
        content = game::content::loadGameContent(engine::content::contentFolder());
        finger = static_cast<Finger*>(&engine.adoptSystem(std::make_unique<Finger>()));
        loads = static_cast<LoadWatch*>(&engine.adoptSystem(std::make_unique<LoadWatch>()));
        game::registerScenes(engine, content);
        game::setUpServices(engine, content.services, {data, true, false});
        engine::ui::requireFonts();
        std::string error;
        engine::sdl::WindowOptions w;
        w.vsync = false;  // the work of a frame, not the wait for the display
        auto window = engine::sdl::SdlBackend::open(engine, w, error);
        if (!window) {
            std::fprintf(stderr, "frontend_bench: %s\n", error.c_str());
            return false;
        }
        engine.adoptSystem(std::move(window));
        engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(engine));
        engine.adoptSystem(std::make_unique<engine::audio::HeadlessAudio>());
        engine.loadScene(0);
        return true;
    }
    // Runs frames until the scene `n` has drawn its first frame; false after `limit` frames.
    bool untilFirstFrameOf(int n, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            const bool wasShowing = engine.activeSceneIndex() == n;
            engine.runFrame(1.0 / 60);
            if (wasShowing) return true;
        }
        return false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    // Frames per second over `n` frames of the scene showing.
    double drawRate(int n) {
        const auto t = Clock::now();
        frames(n);
        return n * 1000.0 / msSince(t);
    }
    engine::SceneObject* find(const std::string& path) {
        engine::SceneObject& root = engine.sceneRoot();
        const size_t slash = path.find('/');
        for (size_t i = 0; i < root.childCount(); ++i)
            if (root.child(i).name() == path.substr(0, slash))
                return slash == std::string::npos ? &root.child(i) : root.child(i).findChild(path.substr(slash + 1));
        return nullptr;
    }
    // Presses the button at `path` and times the way to the first drawn frame of scene `to`.
    double press(const std::string& path, int to) {
        engine::SceneObject* b = find(path);
        if (!b) {
            std::fprintf(stderr, "frontend_bench: no button %s in scene %d\n", path.c_str(), engine.activeSceneIndex());
            std::exit(1);
        }
        const auto c = b->getComponent<engine::ui::RectTransform>()->worldCorners();
        finger->at = (c[0] + c[2]) * 0.5f;
        const auto t = Clock::now();
        if (!untilFirstFrameOf(to)) {
            std::fprintf(stderr, "frontend_bench: %s did not lead to scene %d\n", path.c_str(), to);
            std::exit(1);
        }
        return msSince(t);
    }
};

// One fresh start in a child process: milliseconds from the child's start to the loading card's
// first drawn frame, and from the menu's load to the menu's first drawn frame.
struct Start {
    double loadingCard = -1, menu = -1;
};
Start startOnce(const std::filesystem::path& data) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const auto t = Clock::now();
        Game g(data);
        Start s;
        if (g.open() && g.untilFirstFrameOf(0)) {
            s.loadingCard = msSince(t);
            if (g.untilFirstFrameOf(1)) s.menu = msSince(g.loads->began);
        }
        if (write(fds[1], &s, sizeof s) != sizeof s) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    Start s;
    if (read(fds[0], &s, sizeof s) != sizeof s) s = {};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return s;
}

// The program loaded and gone again, for the part of a start that happens before main().
double execOnce() {
    const auto t = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(1);
        execl(BUSGAME_PROGRAM, BUSGAME_PROGRAM, "--version", static_cast<char*>(nullptr));
        _exit(127);
    }
    waitpid(pid, nullptr, 0);
    return msSince(t);
}

struct Figures {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double middle() const {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    engine::setLogToStderr(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("busgame-frontend-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);

    Figures exec, card, menu, start;
    for (int i = 0; i < rounds; ++i) {
        exec.add(execOnce());
        const Start s = startOnce(data);
        if (s.menu < 0) {
            std::fprintf(stderr, "frontend_bench: the main menu did not come up\n");
            return 1;
        }
        card.add(s.loadingCard);
        menu.add(s.menu);
        start.add(s.loadingCard + s.menu);
    }

    // The presses, round after round through the chain and back, in one run of the game.
    const struct {
        const char* what;
        const char* button;
        int to;
    } presses[] = {
        {"main menu play -> mode selection", "Canvas/Play", 2},
        {"mode selection play -> level selection", "Canvas/Play", 3},
        {"level selection start -> garage", "Canvas/Start", 4},
        {"garage back -> level selection", "Canvas/Back", 3},
        {"level selection back -> mode selection", "Canvas/Back", 2},
        {"mode selection back -> main menu", "Canvas/Back", 1},
    };
    std::array<Figures, std::size(presses)> pressed;
    Figures play;
    double menuRate = 0, modeRate = 0, levelRate = 0;
    {
        Game g(data);
        if (!g.open() || !g.untilFirstFrameOf(1)) return 1;
        g.frames(200);  // the splash has gone
        for (int r = 0; r < rounds; ++r) {
            for (size_t i = 0; i < std::size(presses); ++i) {
                pressed[i].add(g.press(presses[i].button, presses[i].to));
                // The interstitials that level selection and the garage ask for cover them a while.
                g.frames(presses[i].to >= 3 ? 700 : 5);
            }
        }
        // Once more to the garage, and on into the play scene, for comparison; on the way, how fast
        // each menu draws once it has settled (level selection's interstitial gone).
        g.frames(30);
        menuRate = g.drawRate(600);
        g.press("Canvas/Play", 2);
        g.frames(30);
        modeRate = g.drawRate(600);
        g.press("Canvas/Play", 3);
        g.frames(700);
        levelRate = g.drawRate(600);
        g.press("Canvas/Start", 4);
        g.frames(700);
        play.add(g.press("Canvas/Play", 5));
    }
    std::filesystem::remove_all(data);

    std::printf("program loaded and gone (busgame --version): best %.1f ms, middle %.1f ms\n", exec.best(), exec.middle());
    std::printf("start to the loading card's first drawn frame: best %.1f ms, middle %.1f ms\n", card.best(), card.middle());
    std::printf("the menu's load to its first drawn frame: best %.1f ms, middle %.1f ms\n", menu.best(), menu.middle());
    std::printf("start to the main menu's first drawn frame, less the 2 s wait: best %.1f ms, middle %.1f ms (target 150 ms)\n",
                start.best(), start.middle());
    for (size_t i = 0; i < std::size(presses); ++i)
        std::printf("press to first frame, %-40s best %.1f ms, middle %.1f ms (target 50 ms)\n", presses[i].what,
                    pressed[i].best(), pressed[i].middle());
    std::printf("press to first frame, %-40s %.1f ms (the play scene, for comparison)\n", "garage play -> play scene",
                play.best());
    std::printf("drawing, main menu %.0f fps, mode selection %.0f fps, level selection %.0f fps (target 60 fps)\n", menuRate,
                modeRate, levelRate);
    return 0;
}
