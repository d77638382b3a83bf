// The sandbox scene: town grid, the first bus of data/vehicles.json at a street corner, and a
// keyboard driver that reports the speed and gear every two seconds.
#include "scenes/sandbox_scene.h"

#include <cmath>
#include <cstdio>

#include "content/sounds.h"
#include "engine/component.h"
#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/log.h"
#include "scenes/sandbox_visuals.h"
#include "scenes/town_grid.h"
#include "vehicle/vehicle_audio.h"
#include "vehicle/vehicle_controller.h"

namespace game {
namespace {

// Keys to pedals: forward drives, backward brakes while rolling forward and then reverses.
class SandboxDriver : public engine::Component {
public:
    explicit SandboxDriver(engine::vehicle::VehicleController& car) : car_(car) {}

protected:
    void update() override {
        if (input().keyDown(engine::Key::Return)) resetPending_ = true;
        const double now = time().time;
        if (now >= nextReport_) {
            nextReport_ = now + 2.0;
            char line[96];
            std::snprintf(line, sizeof line, "sandbox: %.1f km/h, gear %d, %.0f rpm", car_.speedKmh(), car_.gear(),
                          car_.engineRpm());
            engine::debugLog(line);
        }
    }
    void fixedUpdate() override {
        const engine::Input& in = input();
        // A game controller's triggers arrive as the "Throttle" and "Brake" axes.
        const bool up = in.key(engine::Key::Up) || in.key(engine::Key::W) || in.axis("Throttle") > 0.2f;
        const bool down = in.key(engine::Key::Down) || in.key(engine::Key::S) || in.axis("Brake") > 0.2f;
        float steer = (in.key(engine::Key::Right) || in.key(engine::Key::D) ? 1.0f : 0.0f) -
                      (in.key(engine::Key::Left) || in.key(engine::Key::A) ? 1.0f : 0.0f);
        if (steer == 0.0f) steer = in.axis("Horizontal");
        const float v = car_.speedKmh();
        float throttle = 0.0f, brake = 0.0f;
        if (up) {
            if (v < -1.0f) brake = 1.0f;
            else throttle = 1.0f;
        } else if (down) {
            if (v > 1.0f) brake = 1.0f;
            else throttle = -1.0f;
        }
        car_.setInputs(steer, throttle, brake, in.key(engine::Key::Space) ? 1.0f : 0.0f);
        if (resetPending_) {
            car_.resetVehicle();
            resetPending_ = false;
        }
    }

private:
    engine::vehicle::VehicleController& car_;
    bool resetPending_ = false;
    double nextReport_ = 0.0;
};

}  // namespace

void buildSandboxScene(engine::SceneObject& root, const content::GameContent& data) {
    const TownGrid town = buildTownGrid(root);
    dressSandboxTown(root, town, TownGridLayout{});
    auto& bus = root.createChild("Bus");
    bus.setTag("Player");
    // On the second north-south street, heading north (+Z).
    bus.setLocalPosition({town.streetLines.at(1), 0.1f, town.streetLines.at(1) + 8.0f});
    auto& car = engine::vehicle::VehicleController::build(bus, data.vehicles.at(0));
    bus.addComponent<engine::vehicle::VehicleAudio>(engine::vehicle::VehicleAudio::Clips{
        content::engineLoopClip(), content::tyreSkidLoopClip(), content::windLoopClip(), content::impactClip()});
    bus.addComponent<SandboxDriver>(car);
    dressSandboxBus(root, bus, car);
}

}  // namespace game
