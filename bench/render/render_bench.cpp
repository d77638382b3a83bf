// Frames per second of the town bench scene (buildings, traffic cars, walkers, the bus on its
// scripted drive) seen from the chase camera behind the bus, at a window size (default
// 1280 x 720), first with the sun's shadows on, then off. Built without the town bench scene it
// draws an equivalent town of its own (400 m square, 240 buildings) with the camera on a straight road.
//   render_bench [--frames N] [--size WxH] [--shadow-map N] [--picture FILE]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "content/palette.h"
#include "content/prop_meshes.h"
#include "content/town_meshes.h"
#include "content/vehicle_meshes.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_system.h"
#include "scenes/sandbox_visuals.h"
#include "vehicle/vehicle_controller.h"
#ifdef BUSGAME_HAVE_TOWN_BENCH_SCENE
#include "town_bench_scene.h"
#endif

using namespace engine;
using namespace game::content;

namespace {

constexpr float kSpacing = 50.0f;  // road to road
constexpr int kLines = 9;          // roads each way, -200 .. 200
constexpr int kBuildings = 240;

// 400 x 400 m of town: a grid of roads and 240 buildings, four to a block, with a park where the
// count runs out.
void buildTown(SceneObject& root) {
    root.createChild("Environment").addComponent<render::RenderSettings>();
    SceneObject& sun = root.createChild("Sun");
    sun.setLocalEulerDegrees({50, -35, 0});
    sun.addComponent<render::Light>();
    SceneObject& town = root.createChild("Town");
    buildGround(town, 400, 400);
    RoadGrid grid;
    grid.origin = {-200, -200};
    grid.linesX = grid.linesZ = kLines;
    grid.spacing = kSpacing;
    buildRoadGrid(town, grid);
    int placed = 0;
    const float inner = kSpacing - grid.style.roadWidth - 2.0f * grid.style.sidewalkWidth;  // 34 m
    for (int bx = 0; bx < kLines - 1; ++bx)
        for (int bz = 0; bz < kLines - 1; ++bz) {
            const glm::vec2 centre(-200 + kSpacing * (bx + 0.5f), -200 + kSpacing * (bz + 0.5f));
            for (int k = 0; k < 4; ++k) {
                const auto seed = static_cast<std::uint32_t>(placed * 7 + 1);
                if (placed >= kBuildings) {
                    buildTree(town, 7.0f, seed).setLocalPosition({centre.x + (k % 2 ? 8 : -8), 0, centre.y + (k / 2 ? 8 : -8)});
                    continue;
                }
                const glm::vec3 size(inner * 0.5f - 2.0f - 3.0f * hash01(seed), 8.0f + 24.0f * hash01(seed + 9),
                                     inner * 0.5f - 2.0f - 3.0f * hash01(seed + 3));
                const glm::vec2 q((k % 2 ? 1.0f : -1.0f) * inner * 0.25f, (k / 2 ? 1.0f : -1.0f) * inner * 0.25f);
                buildBuilding(town, size, seed).setLocalPosition({centre.x + q.x, 0, centre.y + q.y});
                ++placed;
            }
        }
}

#ifdef BUSGAME_HAVE_TOWN_BENCH_SCENE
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
    game::TownGrid town;
    town.root = root.findChild("Town");
    town.ground = town.root ? town.root->findChild("Ground") : nullptr;
    for (size_t i = 0; town.root && i < town.root->childCount(); ++i) {
        SceneObject& o = town.root->child(i);
        if (&o != town.ground && o.getComponent<BoxCollider>()) town.buildings.push_back(&o);
    }
    town.streetLines = scene.layout.streetLines;
    game::dressSandboxTown(root, town, scene.layout.town);
    static const glm::vec4 paints[] = {{0.2f, 0.4f, 0.85f, 1}, {0.85f, 0.15f, 0.15f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                       {0.15f, 0.15f, 0.17f, 1}, {0.3f, 0.65f, 0.35f, 1}, {0.95f, 0.75f, 0.2f, 1}};
    std::uint32_t n = 0;
    for (SceneObject* car : scene.cars) {
        const CarParts parts = buildCar(*car, paints[n % 6], n);
        car->addComponent<WheelAnimator>(parts.wheels);
        ++n;
    }
    for (SceneObject* w : scene.walkers) w->addComponent<Stride>(buildPassenger(*w, n++));
    game::dressSandboxBus(root, *scene.bus, *scene.busController);
}
#endif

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
    SceneObject* bus = nullptr;
    SceneObject* camera = nullptr;
    render::Light* light = nullptr;
    double t = 0.0;

    void place() {
        if (!bus) return;  // the bench scene drives its own bus
        // Up the road at x = 2.5 (its right lane), at 12 m/s, wrapping around the town.
        const float z = -190.0f + static_cast<float>(std::fmod(t * 12.0, 380.0));
        bus->setLocalPosition({2.5f, 0, z});
        camera->setLocalPosition({2.5f, 4.2f, z - 9.5f});
        camera->setLocalEulerDegrees({12, 0, 0});
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 600, shadowMap = 1024;
    glm::ivec2 size{1280, 720};
    std::string picture;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shadow-map") && i + 1 < argc) shadowMap = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &size.x, &size.y);
        else if (!std::strcmp(argv[i], "--picture") && i + 1 < argc) picture = argv[++i];
        else {
            std::fprintf(stderr, "usage: render_bench [--frames N] [--size WxH] [--shadow-map N] [--picture FILE]\n");
            return 2;
        }
    }
    setLogToStderr(false);
    Run run;
    sdl::WindowOptions o;
    o.title = "busgame render bench";
    o.size = size;
    o.vsync = false;
    o.shadowMapSize = shadowMap;
    std::string error;
    auto backend = sdl::SdlBackend::open(run.engine, o, error);
    if (!backend) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    TimedBackend timed(*backend);
    run.engine.addSystem(&timed);
    run.engine.adoptSystem(std::make_unique<ui::UiSystem>(run.engine));
#ifdef BUSGAME_HAVE_TOWN_BENCH_SCENE
    run.engine.setSceneTable({buildDressedTownBench});
#else
    run.engine.setSceneTable({[&](SceneObject& root) {
        buildTown(root);
        run.bus = &root.createChild("Bus");
        const BusParts parts = buildBus(*run.bus);
        run.bus->addComponent<WheelAnimator>(parts.wheels);
        run.camera = &root.createChild("Camera");
        run.camera->addComponent<render::Camera>();
    }});
#endif
    run.engine.loadScene(0);
    run.light = render::mainLight(run.engine);
    std::printf("%s\n%dx%d, shadow map %d, %d frames each\n", backend->glDescription().c_str(), size.x, size.y,
                shadowMap, frames);

    for (bool shadows : {true, false}) {
        run.light->shadows = shadows ? render::LightShadows::Soft : render::LightShadows::None;
        for (int i = 0; i < 30; ++i) {  // warm up: uploads, caches
            run.place();
            run.engine.runFrame(1.0 / 60);
            run.t += 1.0 / 60;
        }
        timed.renderSeconds = 0.0;
        const auto start = std::chrono::steady_clock::now();
        long long draws = 0, shadowDraws = 0, triangles = 0;
        for (int i = 0; i < frames; ++i) {
            run.place();
            run.engine.runFrame(1.0 / 60);
            run.t += 1.0 / 60;
            draws += backend->stats().drawCalls;
            shadowDraws += backend->stats().shadowDrawCalls;
            triangles += backend->stats().triangles;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("shadows %-3s  %7.1f fps  %6.2f ms/frame (%5.2f drawing)  %lld draws + %lld shadow draws, "
                    "%lld triangles per frame\n",
                    shadows ? "on" : "off", frames / seconds, 1000.0 * seconds / frames,
                    1000.0 * timed.renderSeconds / frames, draws / frames, shadowDraws / frames, triangles / frames);
        if (shadows && !picture.empty()) sdl::writePng(picture, backend->readPicture());
    }
    run.engine.removeSystem(&timed);
    return 0;
}
