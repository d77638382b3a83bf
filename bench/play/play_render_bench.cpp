// Frames per second of the play scene drawn in a window at 1280 x 720 with the main light's
// shadows on, the HUD and the driving controls on screen, the bus driving its weave.
//   xvfb-run -s "-screen 0 1280x720x24" build/default/bench/play/play_render_bench [--frames N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "engine/log.h"
#include "engine/render/light.h"
#include "engine/ui/ui_system.h"
#include "play_session.h"

int main(int argc, char** argv) {
    int frames = 600;
    std::string picture;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--picture") && i + 1 < argc) picture = argv[++i];
        else {
            std::fprintf(stderr, "usage: play_render_bench [--frames N] [--picture FILE]\n");
            return 2;
        }
    }
    engine::setLogToStderr(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "busgame-play-render-bench";
    std::filesystem::create_directories(data);
    benchplay::PlaySession session(data);

    engine::sdl::WindowOptions o;
    o.title = "busgame play render bench";
    o.size = {1280, 720};
    o.vsync = false;
    std::string error;
    auto backend = engine::sdl::SdlBackend::open(session.engine, o, error);
    if (!backend) {
        std::fprintf(stderr, "play_render_bench: %s\n", error.c_str());
        return 1;
    }
    session.engine.addSystem(backend.get());
    session.engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(session.engine));
    session.start();
    session.parts.town.sun->getComponent<engine::render::Light>()->shadows = engine::render::LightShadows::Soft;
    for (int i = 0; i < 30; ++i) session.frame();  // uploads and caches

    long long draws = 0, triangles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        session.frame();
        draws += backend->stats().drawCalls;
        triangles += backend->stats().triangles;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n1280x720, shadows on, HUD and panel up: %.1f fps (target at least 60), %.2f ms a frame, "
                "%lld draws and %lld triangles a frame\n",
                backend->glDescription().c_str(), frames / seconds, 1000.0 * seconds / frames, draws / frames,
                triangles / frames);
    if (!picture.empty()) engine::sdl::writePng(picture, backend->readPicture());
    session.engine.removeSystem(backend.get());
    std::filesystem::remove_all(data);
    return 0;
}
