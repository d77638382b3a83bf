// Frames per second of the play scene drawn in a window at 1280 x 720 with the main light's
// shadows on, then off (as the "graphics" low setting has it), the HUD and the driving controls on
// screen, the bus driving its weave.
//   xvfb-run -s "-screen 0 1280x720x24" build/default/bench/play/play_render_bench [--frames N]
//       [--shadows on|off|both] [--picture FILE] [--occlusion on|off]
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "engine/log.h"
#include "engine/render/light.h"
#include "engine/ui/ui_system.h"
#include "play_session.h"

namespace {
// What the main thread (or every thread) has spent: a busy machine stretches the frame rate, but
// hardly the work each frame asks for.
double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string picture, shadowRuns = "both";
    bool occlusion = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--picture") && i + 1 < argc) picture = argv[++i];
        else if (!std::strcmp(argv[i], "--shadows") && i + 1 < argc) shadowRuns = argv[++i];
        else if (!std::strcmp(argv[i], "--occlusion") && i + 1 < argc) occlusion = std::strcmp(argv[++i], "off") != 0;
        else {
            std::fprintf(stderr, "usage: play_render_bench [--frames N] [--shadows on|off|both] [--picture FILE] "
                                 "[--occlusion on|off]\n");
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
    o.occlusionCulling = occlusion;
    std::string error;
    auto backend = engine::sdl::SdlBackend::open(session.engine, o, error);
    if (!backend) {
        std::fprintf(stderr, "play_render_bench: %s\n", error.c_str());
        return 1;
    }
    session.engine.addSystem(backend.get());
    session.engine.adoptSystem(std::make_unique<engine::ui::UiSystem>(session.engine));
    session.start();
    std::printf("%s\n", backend->glDescription().c_str());
    for (bool shadows : {true, false}) {
        if (shadowRuns != "both" && shadows != (shadowRuns == "on")) continue;
        session.parts.town.sun->getComponent<engine::render::Light>()->shadows =
            shadows ? engine::render::LightShadows::Soft : engine::render::LightShadows::None;
        // Uploads and caches.
        for (int i = 0; i < 30; ++i) session.frame();

        long long draws = 0, shadowDraws = 0, triangles = 0, shadowTriangles = 0, uiTriangles = 0, occluded = 0;
        const double mainCpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), allCpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            session.frame();
            draws += backend->stats().drawCalls;
            shadowDraws += backend->stats().shadowDrawCalls;
            triangles += backend->stats().triangles;
            shadowTriangles += backend->stats().shadowTriangles;
            uiTriangles += backend->stats().uiTriangles;
            occluded += backend->stats().occluded;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpu0;
        const double allCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - allCpu0;
        std::printf("shadows %-3s %6.1f fps  %6.2f ms a frame, HUD and panel up, %lld draws + %lld shadow draws, "
                    "%lld triangles a frame\n"
                    "            of them %lld in the shadow map and %lld of the HUD and panel; %lld meshes hidden\n"
                    "            CPU a frame: %.2f ms on the main thread, %.2f ms on all threads\n",
                    shadows ? "on" : "off", frames / seconds, 1000.0 * seconds / frames, draws / frames,
                    shadowDraws / frames, (triangles + shadowTriangles + uiTriangles) / frames, shadowTriangles / frames,
                    uiTriangles / frames, occluded / frames, 1000.0 * mainCpu / frames, 1000.0 * allCpu / frames);
    }
    if (!picture.empty()) engine::sdl::writePng(picture, backend->readPicture());
    session.engine.removeSystem(backend.get());
    std::filesystem::remove_all(data);
    return 0;
}
