// The sandbox's visuals. The physics objects come from the town grid and the vehicle package;
// everything here only draws on them, reading their placement and the controller's state.
#include "scenes/sandbox_visuals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "content/palette.h"
#include "content/town_meshes.h"
#include "content/vehicle_meshes.h"
#include "engine/component.h"
#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "vehicle/vehicle_controller.h"
#include "core/settings_keys.h"

namespace game {
namespace {

using engine::SceneObject;

// Keeps the camera behind and above the bus, easing its heading and height so turns and bumps
// do not shake the picture, and looks at a point above the bus.
class ChaseCamera : public engine::Component {
public:
    ChaseCamera(SceneObject& target, float distance, float height) : target_(target), distance_(distance), height_(height) {}

protected:
    void start() override {
        heading_ = headingOf(target_);
        y_ = target_.position().y + height_;
        place();
    }
    void lateUpdate() override {
        const float dt = time().deltaTime;
        float diff = headingOf(target_) - heading_;
        diff = std::remainder(diff, 360.0f);
        heading_ += diff * std::clamp(3.0f * dt, 0.0f, 1.0f);
        y_ += (target_.position().y + height_ - y_) * std::clamp(3.0f * dt, 0.0f, 1.0f);
        place();
    }

private:
    static float headingOf(const SceneObject& o) {
        const glm::vec3 f = o.forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    void place() {
        const glm::vec3 t = target_.position();
        const float h = glm::radians(heading_);
        SceneObject& cam = object();
        cam.setPosition({t.x - distance_ * std::sin(h), y_, t.z - distance_ * std::cos(h)});
        const glm::vec3 look = t - cam.position();
        const float yaw = std::atan2(look.x, look.z);
        const float pitch = -std::atan2(look.y, std::sqrt(look.x * look.x + look.z * look.z));
        cam.setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
    }

    SceneObject& target_;
    float distance_, height_;
    float heading_ = 0.0f, y_ = 0.0f;
};

// The bus's moving parts and the readout: wheels steer as the controller steers, brake lights
// show while braking, the text shows the speed; G switches the shadows.
class SandboxDashboard : public engine::Component {
public:
    SandboxDashboard(engine::vehicle::VehicleController& car, content::WheelAnimator& wheels, SceneObject& backlights,
                     engine::ui::Text& speed, engine::ui::Text& help)
        : car_(car), wheels_(wheels), backlights_(backlights), speed_(speed), help_(help) {}

protected:
    void start() override {
        // The low graphics setting starts without shadows, as in the game.
        if (settings().get(keys::graphics) == 1) setShadows(false);
        showHelp();
    }
    void update() override {
        if (input().keyDown(kSandboxShadowKey)) {
            setShadows(!shadowsOn_);
            showHelp();
        }
        wheels_.steerAngle = car_.steerAngleDegrees();
        const bool braking = car_.brakeInput > 0.0f || car_.handbrakeInput > 0.0f;
        if (backlights_.activeSelf() != braking) backlights_.setActive(braking);
        char text[32];
        std::snprintf(text, sizeof text, "%d km/h", static_cast<int>(std::abs(car_.speedKmh())));
        speed_.setText(text);
    }

private:
    void setShadows(bool on) {
        shadowsOn_ = on;
        if (auto* sun = engine::render::mainLight(engine()))
            sun->shadows = on ? engine::render::LightShadows::Soft : engine::render::LightShadows::None;
    }
    void showHelp() {
        help_.setText(std::string("Arrows/WASD drive  \u00b7  Space handbrake  \u00b7  Return reset  \u00b7  G shadows ") +
                      (shadowsOn_ ? "on" : "off") + "  \u00b7  F11 full screen");
    }

    engine::vehicle::VehicleController& car_;
    content::WheelAnimator& wheels_;
    SceneObject& backlights_;
    engine::ui::Text& speed_;
    engine::ui::Text& help_;
    bool shadowsOn_ = true;
};

}  // namespace

void dressSandboxTown(SceneObject& root, const TownGrid& town, const TownGridLayout& layout) {
    engine::render::Environment env;
    // Far enough to see down a few blocks, near enough that the far town costs nothing to draw.
    env.fogStart = 90.0f;
    env.fogEnd = 260.0f;
    root.createChild("Environment").addComponent<engine::render::RenderSettings>(env);
    SceneObject& sun = root.createChild("Sun");
    sun.setLocalEulerDegrees({50, -35, 0});
    sun.addComponent<engine::render::Light>();

    SceneObject& parent = town.root ? *town.root : root;
    content::buildGround(town.ground ? *town.ground : parent, layout.groundSize + 200.0f, layout.groundSize + 200.0f);
    // Streets: the grid's street lines, a 2 m sidewalk on each side of the asphalt.
    if (town.streetLines.size() >= 2) {
        content::RoadGrid grid;
        grid.origin = {town.streetLines.front(), town.streetLines.front()};
        grid.linesX = grid.linesZ = static_cast<int>(town.streetLines.size());
        grid.spacing = town.streetLines[1] - town.streetLines[0];
        grid.style.sidewalkWidth = 2.0f;
        grid.style.roadWidth = std::max(layout.street - 2.0f * grid.style.sidewalkWidth, 6.0f);
        content::buildRoadGrid(parent, grid);
        for (size_t i = 0; i + 1 < town.streetLines.size(); ++i)
            for (size_t j = 0; j + 1 < town.streetLines.size(); ++j) {
                const float x = (town.streetLines[i] + town.streetLines[i + 1]) * 0.5f;
                const float z = (town.streetLines[j] + town.streetLines[j + 1]) * 0.5f;
                content::buildBlockTrees(parent, grid.spacing - layout.street, 7.0f, layout.maxWidth * 0.5f + 1.5f,
                                         static_cast<std::uint32_t>(i * 97 + j))
                    .setLocalPosition({x, 0, z});
            }
    }
    std::uint32_t seed = 1;
    for (SceneObject* b : town.buildings) {
        const auto* box = b->getComponent<engine::BoxCollider>();
        if (!box) continue;
        content::buildBuilding(*b, box->size(), seed++);
    }
}

void dressSandboxBus(SceneObject& root, SceneObject& bus, engine::vehicle::VehicleController& car) {
    const auto& d = car.description();
    content::BusLook look;
    look.width = d.size.x;
    look.length = d.size.z;
    look.floor = d.groundClearance;
    look.height = d.groundClearance + d.size.y;
    look.wheelRadius = d.wheelRadius;
    look.halfTrack = d.track * 0.5f;
    if (!d.axles.empty()) {
        look.frontAxle = d.axles.front().z;
        look.rearAxle = d.axles.back().z;
    }
    const content::BusParts parts = content::buildBus(bus, look);
    auto& wheels = bus.addComponent<content::WheelAnimator>(parts.wheels);

    SceneObject& anchor = bus.createChild("chase target");
    anchor.setLocalPosition({0, 1.6f, 0});
    SceneObject& cam = root.createChild("Main Camera");
    cam.addComponent<engine::render::Camera>().fieldOfView = 55.0f;
    cam.addComponent<ChaseCamera>(anchor, 11.0f, 3.8f);

    SceneObject& canvas = root.createChild("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    SceneObject& speedObj = canvas.createChild("Speed");
    speedObj.addComponent<engine::ui::RectTransform>().place({0, 0}, {0, 0}, {28, 20}, {360, 90});
    auto& speed = speedObj.addComponent<engine::ui::Text>();
    speed.font = engine::ui::FontStyle::Bold;
    speed.fontSize = 64.0f;
    speed.alignment = engine::ui::TextAnchor::LowerLeft;
    speed.colour = {1.0f, 0.86f, 0.2f, 1.0f};
    speed.outlineColour = {0.1f, 0.1f, 0.1f, 0.9f};
    speed.setText("0 km/h");
    SceneObject& helpObj = canvas.createChild("Help");
    helpObj.addComponent<engine::ui::RectTransform>().place({0, 1}, {0, 1}, {20, -14}, {1240, 40});
    auto& help = helpObj.addComponent<engine::ui::Text>();
    help.fontSize = 22.0f;
    help.alignment = engine::ui::TextAnchor::UpperLeft;
    help.colour = {1, 1, 1, 1};
    help.shadowColour = {0, 0, 0, 0.7f};
    bus.addComponent<SandboxDashboard>(car, wheels, *parts.backlights, speed, help);
}

}  // namespace game
