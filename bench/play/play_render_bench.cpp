// Frames per second of the play scene drawn in a window at 1280 x 720 with the main light's
// shadows on, then off (as the "graphics" low setting has it), the HUD and the driving controls on
// screen, the bus driving its weave.
//   xvfb-run -s "-screen 0 1280x720x24" build/default/bench/play/play_render_bench [--frames N]
//       [--shadows on|off|both] [--picture FILE] [--occlusion on|off] [--scale S | --auto] [--fps N]
// --scale draws the 3-D picture at that share of the pixels; --auto lets the window choose it to
// hold its frame rate (paced to 60 unless --fps says otherwise); --fps N paces the window as the
// game does.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
    bool occlusion = true, automatic = false;
    float scale = 1.0f;
    double fps = 0.0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--picture") && i + 1 < argc) picture = argv[++i];
        else if (!std::strcmp(argv[i], "--shadows") && i + 1 < argc) shadowRuns = argv[++i];
        else if (!std::strcmp(argv[i], "--occlusion") && i + 1 < argc) occlusion = std::strcmp(argv[++i], "off") != 0;
        else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) scale = static_cast<float>(std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--auto")) automatic = true;
        else if (!std::strcmp(argv[i], "--fps") && i + 1 < argc) fps = std::atof(argv[++i]);
        else {
            std::fprintf(stderr, "usage: play_render_bench [--frames N] [--shadows on|off|both] [--picture FILE] "
                                 "[--occlusion on|off] [--scale S | --auto] [--fps N]\n");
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
    o.frameRate = automatic && fps <= 0.0 ? 60.0 : fps;  // only a paced window scales itself
    o.renderScale = {automatic, scale};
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
        // Uploads and caches; the automatic scale its first choice (it starts over from 1 each run).
        backend->requestRenderScale(o.renderScale);
        for (int i = 0; i < (automatic ? 600 : 30); ++i) session.frame();
        std::vector<double> frameMs;
        frameMs.reserve(static_cast<size_t>(frames));
        double scaleSum = 0.0;
        float smallest = 1.0f;

        long long draws = 0, shadowDraws = 0, triangles = 0, shadowTriangles = 0, uiTriangles = 0, occluded = 0;
        const double mainCpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), allCpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        auto last = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            session.frame();
            const auto now = std::chrono::steady_clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            scaleSum += backend->renderScale();
            smallest = std::min(smallest, backend->renderScale());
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
        std::sort(frameMs.begin(), frameMs.end());
        const auto pct = [&](double p) { return frameMs[std::min(frameMs.size() - 1, static_cast<size_t>(p * frameMs.size()))]; };
        std::printf("            frame times: median %.1f ms, p99 %.1f ms, longest %.1f ms; scale %.2f on average, "
                    "%.2f at least%s; CPU %.2f s a second\n",
                    pct(0.5), pct(0.99), frameMs.back(), scaleSum / frames, static_cast<double>(smallest),
                    automatic ? " (automatic)" : "", allCpu / seconds);
    }
    if (!picture.empty()) engine::sdl::writePng(picture, backend->readPicture());
    session.engine.removeSystem(backend.get());
    std::filesystem::remove_all(data);
    return 0;
}
