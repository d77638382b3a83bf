// Frames per second of the town bench scene (buildings, traffic cars, walkers, the bus on its
// scripted drive) seen from the chase camera behind the bus, at a window size (default
// 1280 x 720), first with the sun's shadows on, then off (as the low "graphics" setting has it).
// With --scene N one of the game's own scenes is drawn instead, as the game loads it.
//   render_bench [--frames N] [--size WxH] [--shadow-map N] [--shadows on|off|both] [--scene N]
//                [--picture FILE] [--occlusion on|off] [--scale S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "content/prop_meshes.h"
#include "content/vehicle_meshes.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_system.h"
#include "scenes/sandbox_visuals.h"
#include "content/game_content.h"
#include "engine/content/content_folder.h"
#include "scenes/scene_table.h"
#include "vehicle/vehicle_controller.h"
#include "town_bench_scene.h"

using namespace engine;
using namespace game::content;

namespace {

// Swings a walker's limbs as it goes.
class Stride : public Component {
public:
    explicit Stride(PassengerParts parts) : parts_(parts) {}

protected:
    void update() override {
        phase_ += 7.0f * time().deltaTime;
        poseStride(parts_, phase_, 25.0f);
    }

private:
    PassengerParts parts_;
    float phase_ = 0.0f;
};

// The bench scene with every piece given its look, and the sandbox's chase camera on the bus.
void buildDressedTownBench(SceneObject& root) {
    const bench_town::TownBenchScene scene = bench_town::buildTownBenchScene(root);
    game::dressSandboxTown(root, scene.town, scene.layout.town);
    static const glm::vec4 paints[] = {{0.2f, 0.4f, 0.85f, 1}, {0.85f, 0.15f, 0.15f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                       {0.15f, 0.15f, 0.17f, 1}, {0.3f, 0.65f, 0.35f, 1}, {0.95f, 0.75f, 0.2f, 1}};
    std::uint32_t n = 0;
    for (SceneObject* car : scene.cars) {
        const CarParts parts = buildCar(*car, paints[n % 6], n);
        car->addComponent<WheelAnimator>(parts.wheels);
        ++n;
    }
    for (SceneObject* w : scene.walkers) w->addComponent<Stride>(buildPassenger(*w, n++));
    if (scene.bus.root) game::addSandboxCameraAndHud(root, scene.bus);
}

// Times the window backend's part of each frame (gathering, drawing, showing).
struct TimedBackend : EngineSystem {
    sdl::SdlBackend& inner;
    double renderSeconds = 0.0;
    explicit TimedBackend(sdl::SdlBackend& b) : inner(b) {}
    void pollInput(Input& in) override { inner.pollInput(in); }
    void render() override {
        const auto t0 = std::chrono::steady_clock::now();
        inner.render();
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

struct Run {
    Engine engine;
    render::Light* light = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 600, shadowMap = 1024, gameScene = -1;
    glm::ivec2 size{1280, 720};
    std::string picture, shadowRuns = "both";
    bool occlusion = true;
    float scale = 1.0f;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shadow-map") && i + 1 < argc) shadowMap = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &size.x, &size.y);
        else if (!std::strcmp(argv[i], "--shadows") && i + 1 < argc) shadowRuns = argv[++i];
        else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) gameScene = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--picture") && i + 1 < argc) picture = argv[++i];
        else if (!std::strcmp(argv[i], "--occlusion") && i + 1 < argc) occlusion = std::strcmp(argv[++i], "off") != 0;
        else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc) scale = static_cast<float>(std::atof(argv[++i]));
        else {
            std::fprintf(stderr, "usage: render_bench [--frames N] [--size WxH] [--shadow-map N] [--shadows on|off|both] "
                                 "[--scene N] [--picture FILE] [--occlusion on|off] [--scale S]\n");
            return 2;
        }
    }
    setLogToStderr(false);
    game::content::GameContent content;  // outlives the engine, whose scenes read it
    Run run;
    sdl::WindowOptions o;
    o.title = "busgame render bench";
    o.size = size;
    o.vsync = false;
    o.shadowMapSize = shadowMap;
    o.occlusionCulling = occlusion;
    o.renderScale.scale = scale;
    std::string error;
    auto backend = sdl::SdlBackend::open(run.engine, o, error);
    if (!backend) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    TimedBackend timed(*backend);
    run.engine.addSystem(&timed);
    run.engine.adoptSystem(std::make_unique<ui::UiSystem>(run.engine));
    if (gameScene >= 0) {
        content = game::content::loadGameContent(engine::content::contentFolder());
        game::registerScenes(run.engine, content);
        run.engine.loadScene(gameScene);
        run.engine.runFrame(1.0 / 60);  // the scene is built at the end of its first frame
    } else {
        run.engine.setSceneTable({buildDressedTownBench});
        run.engine.loadScene(0);
    }
    run.light = render::mainLight(run.engine);
    std::printf("%s\n%dx%d, shadow map %d, %d frames each\n", backend->glDescription().c_str(), size.x, size.y,
                shadowMap, frames);

    for (bool shadows : {true, false}) {
        if (shadowRuns != "both" && shadows != (shadowRuns == "on")) continue;
        if (run.light) run.light->shadows = shadows ? render::LightShadows::Soft : render::LightShadows::None;
        // Warm up: uploads and caches.
        for (int i = 0; i < 30; ++i) run.engine.runFrame(1.0 / 60);
        timed.renderSeconds = 0.0;
        const auto start = std::chrono::steady_clock::now();
        long long draws = 0, shadowDraws = 0, triangles = 0, occluded = 0, uploads = 0;
        for (int i = 0; i < frames; ++i) {
            run.engine.runFrame(1.0 / 60);
            draws += backend->stats().drawCalls;
            shadowDraws += backend->stats().shadowDrawCalls;
            triangles += backend->stats().triangles;
            occluded += backend->stats().occluded;
            uploads += backend->stats().textureUploads;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("shadows %-3s  %7.1f fps  %6.2f ms/frame (%5.2f drawing)  %lld draws + %lld shadow draws, "
                    "%lld triangles per frame, %lld hidden, %.1f UI textures made\n",
                    shadows ? "on" : "off", frames / seconds, 1000.0 * seconds / frames,
                    1000.0 * timed.renderSeconds / frames, draws / frames, shadowDraws / frames, triangles / frames,
                    occluded / frames, static_cast<double>(uploads) / frames);
        if (shadows && !picture.empty()) sdl::writePng(picture, backend->readPicture());
    }
    run.engine.removeSystem(&timed);
    return 0;
}
