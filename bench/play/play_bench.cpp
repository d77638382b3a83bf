// The play scene driving headless with the whole town, the HUD and the panel: average cost of a
// frame over 10 minutes of play (36,000 frames of 1/60 s) and the program's peak memory.
//   play_bench [--frames N] [--level N]   (level 0, the default, is free mode: no countdown ends it)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/render/mesh.h"
#include "play_session.h"

int main(int argc, char** argv) {
    int frames = 36000, level = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--level") && i + 1 < argc) level = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: play_bench [--frames N] [--level N]\n");
            return 2;
        }
    }
    engine::setLogToStderr(false);
    engine::render::keepMeshVertices(false);  // as a headless run of the game: nothing is drawn
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "busgame-play-bench";
    std::filesystem::create_directories(data);

    const auto built = std::chrono::steady_clock::now();
    benchplay::PlaySession session(data, level);
    session.start();
    const double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();

    // How far the bus went, so a bus stuck against a wall shows in the figures.
    engine::SceneObject& bus = *session.parts.vehicles->selectedVehicle;
    double travelled = 0.0;
    glm::vec3 last = bus.position();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        session.frame();
        travelled += glm::length(bus.position() - last);
        last = bus.position();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("play scene, %s: built and handed over in %.0f ms\n", level ? "career" : "free mode", buildMs);
    std::printf("%d frames: %.1f us per frame on average (target at most 150), %.1f s in all\n", frames,
                1e6 * seconds / frames, seconds);
    std::printf("peak memory %.1f MB; the bus drove %.0f m (put back on the road %d times)\n",
                usage.ru_maxrss / 1024.0, travelled, session.resets);
    std::filesystem::remove_all(data);
    return 0;
}
