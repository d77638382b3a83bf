// Builds the town bench scene from its layout: components for the cars' rays, the walkers and the
// bus's scripted drive live here.
#include "town_bench_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/scene_names.h"
#include "engine/component.h"
#include "engine/content/content_folder.h"
#include "engine/game_time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_description.h"
#include "waypoints/path.h"
#include "waypoints/path_mover.h"

namespace bench_town {
namespace {

// A traffic car's look ahead: three rays from the front corners and the middle, every frame.
class CarRays : public engine::Component {
public:
    CarRays(float reach, glm::vec3 size, std::int64_t& hits) : reach_(reach), size_(size), hits_(hits) {}

protected:
    void awake() override { world_ = &engine::PhysicsWorld::of(engine()); }
    void update() override {
        const engine::SceneObject& o = object();
        const glm::vec3 fwd = o.forward(), right = o.right();
        const glm::vec3 nose = o.position() + fwd * (size_.z * 0.5f + 0.05f) + glm::vec3(0, 0.7f, 0);
        for (float side : {0.0f, -1.0f, 1.0f})
            if (world_->raycast(nose + right * (side * size_.x * 0.4f), fwd, reach_)) ++hits_;
    }

private:
    engine::PhysicsWorld* world_ = nullptr;
    float reach_;
    glm::vec3 size_;
    std::int64_t& hits_;
};

// A walker paces between two points, a fixed step per frame, and looks one metre ahead.
class Walker : public engine::Component {
public:
    Walker(Walk walk, float step, float reach, std::int64_t& hits) : walk_(walk), step_(step), reach_(reach), hits_(hits) {}

protected:
    void awake() override { world_ = &engine::PhysicsWorld::of(engine()); }
    void update() override {
        engine::SceneObject& o = object();
        const glm::vec3 target = outward_ ? walk_.to : walk_.from;
        glm::vec3 d = target - o.position();
        const float len = glm::length(d);
        if (len <= step_) {
            o.setPosition(target);
            outward_ = !outward_;
        } else {
            d /= len;
            o.setPosition(o.position() + d * step_);
            o.setRotation(glm::quatLookAtLH(d, glm::vec3(0, 1, 0)));
        }
        if (world_->raycast(o.position() + glm::vec3(0, 1, 0), o.forward(), reach_)) ++hits_;
    }

private:
    engine::PhysicsWorld* world_ = nullptr;
    Walk walk_;
    float step_, reach_;
    std::int64_t& hits_;
    bool outward_ = true;
};

// The bus's scripted drive, and a count of the trigger reports it gets.
class BusScript : public engine::Component {
public:
    explicit BusScript(engine::vehicle::VehicleController& car) : car_(car) {}
    std::int64_t stays = 0;
    std::int64_t rayHits = 0;

protected:
    void fixedUpdate() override {
        car_.setInputs(TownBenchLayout::busSteer(time().fixedTime), TownBenchLayout::busThrottle(), 0.0f, 0.0f);
    }
    void onTriggerStay(engine::Collider&) override { ++stays; }

private:
    engine::vehicle::VehicleController& car_;
};

std::shared_ptr<const engine::waypoints::Path> blockLoop(float x0, float z0, float x1, float z1) {
    // Around a block in the right-hand lane, corners and edge middles so the loop keeps to the street.
    const float mx = (x0 + x1) * 0.5f, mz = (z0 + z1) * 0.5f;
    return std::make_shared<engine::waypoints::Path>(std::vector<glm::vec3>{
        {x0, 0, z0}, {mx, 0, z0}, {x1, 0, z0}, {x1, 0, mz}, {x1, 0, z1}, {mx, 0, z1}, {x0, 0, z1}, {x0, 0, mz}});
}
}  // namespace

TownBenchLayout makeTownBenchLayout(int cars) {
    TownBenchLayout l;
    l.town.groundSize = 400.0f;
    l.town.blocks = 8;
    l.town.street = 10.0f;
    l.town.buildingsPerBlock = 4;
    l.town.maxBuildings = 240;
    l.town.minWidth = 8.0f;
    l.town.maxWidth = 20.0f;
    l.town.minHeight = 6.0f;
    l.town.maxHeight = 30.0f;
    l.town.seed = 7;
    l.buildings = game::layOutTownGrid(l.town, &l.streetLines);
    const auto& s = l.streetLines;  // 9 lines, 50 m apart
    constexpr float lane = 2.5f;
    // Ten loops around blocks, the cars shared among them (four on each by default).
    const int loops[10][2] = {{0, 0}, {2, 1}, {4, 0}, {6, 2}, {1, 3}, {3, 4}, {5, 5}, {0, 6}, {2, 7}, {7, 6}};
    for (const auto& b : loops)
        l.carPaths.push_back(blockLoop(s[b[0]] + lane, s[b[1]] + lane, s[b[0] + 1] - lane, s[b[1] + 1] - lane));
    // Past about 36 cars a loop they drive nose in tail: a crowd for the broad phase, as meant.
    l.carsPerPath = std::max(1, cars / static_cast<int>(l.carPaths.size()));
    // Thirty walkers on the pavements along the blocks' edges.
    for (int i = 0; i < 30; ++i) {
        const float x = s[1 + i % 7] + 6.5f;
        const float z = s[i % 8] + 12.0f + static_cast<float>(i % 3) * 6.0f;
        l.walks.push_back({{x, 0, z}, {x, 0, z + 14.0f}});
    }
    // The bus starts on the street between the 4th and 5th columns of blocks, heading north;
    // four boxes stand at its first stop and the others at crossings.
    l.busStart = {s[4] - lane, 0.1f, s[1] + 10.0f};
    for (int k = 0; k < 4; ++k) l.triggers.push_back({{s[4] - lane + (k % 2 ? 1.0f : -1.0f), 1.0f, s[1] + 12.0f + (k / 2 ? 4.0f : -4.0f)}, {1, 2, 1}});
    for (int i = 0; static_cast<int>(l.triggers.size()) < 32; ++i)
        l.triggers.push_back({{s[1 + i % 7], 2.0f, s[1 + (i * 3) % 7]}, {6, 4, 6}});
    return l;
}

TownBenchScene buildTownBenchScene(engine::SceneObject& root, int cars) {
    TownBenchScene scene;
    scene.layout = makeTownBenchLayout(cars);
    const TownBenchLayout& l = scene.layout;
    scene.town = game::buildTownGrid(root, l.town);

    const auto vehicles =
        engine::vehicle::loadVehicleFile(engine::content::contentFolder() / engine::vehicle::kVehicleFile);
    scene.bus = game::spawnBus(root, {.vehicle = vehicles.front(), .tag = game::names::tag::player, .position = l.busStart});
    auto& script = scene.bus.root->addComponent<BusScript>(*scene.bus.controller);
    scene.triggerReports = &script.stays;
    scene.rayHits = &script.rayHits;

    auto& traffic = root.createChild("Traffic");
    int n = 0;
    for (const auto& path : l.carPaths)
        for (int k = 0; k < l.carsPerPath; ++k) {
            auto& car = traffic.createChild("Car " + std::to_string(n++));
            car.setTag(game::names::tag::trafficCar);
            car.addComponent<engine::RigidBody>(1200.0f, true);
            car.addComponent<engine::BoxCollider>(l.carSize, glm::vec3(0, l.carSize.y * 0.5f + 0.2f, 0));
            auto& mover = car.addComponent<engine::waypoints::PathMover>();
            mover.setPath(path, path->length() * static_cast<float>(k) / static_cast<float>(l.carsPerPath));
            mover.changeSpeed(l.carSpeed);
            car.addComponent<CarRays>(l.carRayReach, l.carSize, script.rayHits);
            scene.cars.push_back(&car);
        }
    auto& people = root.createChild("Walkers");
    for (size_t i = 0; i < l.walks.size(); ++i) {
        auto& w = people.createChild("Walker " + std::to_string(i));
        w.setLocalPosition(l.walks[i].from);
        w.addComponent<Walker>(l.walks[i], l.walkerStep, l.walkerRayReach, script.rayHits);
        scene.walkers.push_back(&w);
    }
    auto& markers = root.createChild("Triggers");
    for (size_t i = 0; i < l.triggers.size(); ++i) {
        auto& t = markers.createChild("Trigger " + std::to_string(i));
        t.setLocalPosition(l.triggers[i].centre);
        t.addComponent<engine::BoxCollider>(l.triggers[i].size, glm::vec3(0.0f), true);
        scene.triggers.push_back(&t);
    }
    return scene;
}

}  // namespace bench_town
