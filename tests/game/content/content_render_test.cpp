// The town's pieces drawn offscreen from a chase view: the picture must show sky, ground, the
// bus and a UI text, so a broken mesh, camera or overlay shows up here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "backends/sdl/sdl_backend.h"
#include "content/palette.h"
#include "content/prop_meshes.h"
#include "content/town_meshes.h"
#include "content/vehicle_meshes.h"
#include "core/scene_names.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;
using namespace game::content;

namespace {

// Builds a small town scene and checks by pixel colour that it really gets drawn. The fixture
// opens a hidden 640 x 360 backend, adds it and the UI system to the engine, and loads this
// builder as scene 0. The test then runs three frames, reads the picture back and samples it at
// fixed places. Those places depend on the camera, bus and label positions set here, so moving one
// of them means checking the sampled pixels as well.
void buildShowcase(SceneObject& root) {
    root.createChild("Environment").addComponent<render::RenderSettings>();
    SceneObject& sun = root.createChild("Sun");
    sun.setLocalEulerDegrees({50, -35, 0});
    sun.addComponent<render::Light>();
    SceneObject& town = root.createChild("Town");
    buildGround(town, 300, 300);
    // The two eights cancel, so the pieces sit at z = 16 * i, from -48 to 32, one piece length
    // apart. The next step, 48, is where the crossing goes.
    for (int i = -3; i < 3; ++i) {
        buildRoadStraight(town, 16).setLocalPosition({0, 0, 8.0f + 16.0f * static_cast<float>(i) - 8.0f});
    }
    buildRoadCrossing(town).setLocalPosition({0, 0, 48});
    for (int s : {-1, 1}) {
        buildRoadStraight(town, 40).setLocalPosition({s * 28.0f, 0, 48});
        // The side road just built is taken as the town's last child, so nothing may be added to
        // the town before it is turned.
        town.child(town.childCount() - 1).setLocalEulerDegrees({0, 90, 0});
    }
    for (int i = 0; i < 6; ++i)
        for (int s : {-1, 1}) {
            // Runs from 0 to 11 without repeats, so no two buildings share a seed.
            const auto seed = static_cast<std::uint32_t>(i * 2 + (s > 0));
            const glm::vec3 size(10.0f + 4.0f * hash01(seed), 9.0f + 16.0f * hash01(seed + 50), 12.0f);
            // Half the width is added to the offset, so the wall facing the road stays at x = 8.5
            // on either side: a building 12 wide is centred at 14.5.
            buildBuilding(town, size, seed).setLocalPosition({s * (8.5f + size.x * 0.5f), 0, -40.0f + 14.0f * i});
        }
    for (int i = 0; i < 5; ++i) buildTree(town, 6.0f, static_cast<std::uint32_t>(i)).setLocalPosition({-7.2f, 0.15f, -30.0f + 12.0f * i});
    for (int i = 0; i < 4; ++i) buildStreetLamp(town).setLocalPosition({-6.6f, 0.15f, -24.0f + 16.0f * i});
    TrafficLightParts light = buildTrafficLight(town);
    light.root->setLocalPosition({6.0f, 0.15f, 41.5f});
    // The lamps start inactive, so one has to be switched on to show.
    light.red->setActive(true);
    buildBusStopShelter(town).setLocalPosition({7.0f, 0.15f, 18.0f});
    buildBayMarkings(town, 14.0f, 3.0f).setLocalPosition({3.4f, 0, 18.0f});
    buildArrow(town).setLocalPosition({3.4f, 3.5f, 18.0f});
    buildCoin(town).setLocalPosition({-2.5f, 0, 26.0f});
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = town.createChild(game::names::child::waitingPassengers);
        p.setLocalPosition({6.0f, 0.15f, 14.5f + 1.2f * i});
        p.setLocalEulerDegrees({0, -90, 0});
        // Strides of 0, 1 and 2 put the three passengers at different points of the swing; at 0
        // the legs hang straight.
        poseStride(buildPassenger(p, static_cast<std::uint32_t>(i)), 1.0f * i, 25.0f);
    }
    const glm::vec4 carColours[] = {{0.2f, 0.4f, 0.85f, 1}, {0.85f, 0.15f, 0.15f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    for (int i = 0; i < 3; ++i) {
        SceneObject& car = town.createChild("car");
        // The middle car takes the other lane, at x = -2.5, and is turned round to match; the cars
        // stand at z = 10, 21 and 32.
        car.setLocalPosition({i == 1 ? -2.5f : 2.5f, 0, 10.0f + 11.0f * i});
        if (i == 1) car.setLocalEulerDegrees({0, 180, 0});
        buildCar(car, carColours[i], static_cast<std::uint32_t>(i));
    }
    SceneObject& bus = root.createChild("Bus");
    bus.setLocalPosition({2.5f, 0, -2});
    BusParts parts = buildBus(bus);
    parts.backlights->setActive(true);
    // Child 1 is the left indicator group, child 0 the right.
    parts.carsignals->child(1).setActive(true);
    auto& wheels = bus.addComponent<WheelAnimator>(parts.wheels);
    wheels.steerAngle = 15.0f;

    SceneObject& cam = root.createChild("Camera");
    // Shares the bus's x and stands 14 units behind it, which keeps the bus in the middle column
    // of the picture, where the test samples its paint.
    cam.setLocalPosition({2.5f, 5.2f, -16.0f});
    cam.setLocalEulerDegrees({12, 0, 0});
    cam.addComponent<render::Camera>();

    SceneObject& canvas = root.createChild("Canvas");
    canvas.addComponent<ui::Canvas>();
    SceneObject& label = canvas.createChild("Speed");
    // Anchor and pivot are both the top left corner, so the negative y moves the label down from
    // the top edge.
    label.addComponent<ui::RectTransform>().place({.anchor = {0, 1}, .pivot = {0, 1}, .position = {20, -20}, .size = {300, 80}});
    auto& text = label.addComponent<ui::Text>();
    text.setText("88 km/h");
    text.fontSize = 56.0f;
    text.alignment = ui::TextAnchor::UpperLeft;
    text.colour = {1.0f, 0.85f, 0.1f, 1.0f};
}

class ContentRenderTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the backend and UI system that were created with
    // it.
    Engine engine;
    std::unique_ptr<sdl::SdlBackend> backend;
    std::unique_ptr<ui::UiSystem> uiSystem;

    void SetUp() override {
        // The final 0 keeps a video driver already set in the environment. This must come before
        // the backend is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl::WindowOptions o;
        o.size = {640, 360};
        o.visible = false;
        o.vsync = false;
        std::string error;
        backend = sdl::SdlBackend::open(engine, o, error);
        // Skips the test body, but TearDown still runs, which is why it checks both pointers.
        if (!backend) GTEST_SKIP() << "no GL context can be created here: " << error;
        engine.addSystem(backend.get());
        uiSystem = std::make_unique<ui::UiSystem>(engine);
        engine.addSystem(uiSystem.get());
        engine.setSceneTable({buildShowcase});
        engine.loadScene(0);
    }
    void TearDown() override {
        // The engine was given raw pointers, so both systems are taken out before their owners
        // destroy them.
        if (uiSystem) engine.removeSystem(uiSystem.get());
        if (backend) engine.removeSystem(backend.get());
    }
};

}  // namespace

TEST_F(ContentRenderTest, ChaseViewShowsSkyGroundBusAndText) {
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    const sdl::Picture p = backend->readPicture();
    // Saves the picture for viewing only when the variable names a folder.
    if (const char* dir = std::getenv("BUSGAME_TEST_PICTURES")) sdl::writePng(std::string(dir) + "/showcase.png", p);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < p.size.y; y += 3)
        for (int x = 0; x < p.size.x; x += 3) {
            const glm::u8vec4 c = p.at(x, y);
            // Keeps the top five bits of each channel, so slight shading differences count less:
            // (255, 128, 8) becomes 31, 16, 1.
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(colours.size(), 200u) << "a picture with many colours, not a blank one";
    const glm::u8vec4 sky = p.at(320, 4);
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    // The bus's orange-yellow body fills the middle below the horizon.
    const glm::u8vec4 bus = p.at(320, 250);
    EXPECT_GT(bus.r, bus.b + 60) << "bus paint in the middle";
    // The speed text: pixels of its colour inside its rectangle (top left, 20 px in, 300 x 80 canvas units).
    const float scale = 360.0f / 720.0f;  // the canvas matches a 1280 x 720 reference
    int textPixels = 0;
    // At scale 0.5 this covers rows 10 to 49 and columns 10 to 159.
    for (int y = static_cast<int>(20 * scale); y < static_cast<int>(100 * scale); ++y)
        for (int x = static_cast<int>(20 * scale); x < static_cast<int>(320 * scale); ++x) {
            const glm::u8vec4 c = p.at(x, y);
            // The label's colour is about (255, 217, 26) in bytes; the limits leave room around it
            // for blending at the glyph edges.
            textPixels += c.r > 230 && c.g > 190 && c.g < 235 && c.b < 60;
        }
    EXPECT_GT(textPixels, 40) << "the text shows in its rectangle";
}
