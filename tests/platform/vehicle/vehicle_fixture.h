// A flat (or sloped) test ground and the buses of data/vehicles.json on a real physics world.
#pragma once

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "support/one_scene_engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "vehicle/vehicle_controller.h"
#include "vehicle/vehicle_description.h"

namespace vehicle_test {

// Puts one bus on a wide ground box in a physics world and steps it with given pedals. The vehicle
// file is loaded on the first call of buses() and then shared, while each Drive has its own
// engine.
inline const std::vector<engine::vehicle::VehicleDescription>& buses() {
    static const std::vector<engine::vehicle::VehicleDescription> vehicles =
        engine::vehicle::loadVehicleFile(std::string(BUSGAME_SOURCE_DIR) + "/data/vehicles.json");
    return vehicles;
}

struct Drive : testsupport::OneSceneEngine {
    // Initialised before the constructor body runs, so the physics world exists before the ground
    // and the bus are added.
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(engine);
    engine::SceneObject* bus = nullptr;
    engine::vehicle::VehicleController* car = nullptr;

    // `slope` tilts the ground about X (nose of the bus uphill for a positive grade, in radians).
    explicit Drive(size_t vehicle = 0, float slope = 0.0f) {
        loadScene();
        auto& ground = engine.createObject("Ground");
        ground.setRotation(glm::angleAxis(-slope, glm::vec3(1, 0, 0)));
        // The box is 1 thick, so moving its centre half a unit down its own normal keeps the top
        // face through the origin at any slope.
        ground.setPosition(ground.rotation() * glm::vec3(0, -0.5f, 0));
        ground.addComponent<engine::BoxCollider>(glm::vec3(800, 1, 800));
        bus = &engine.createObject("Bus");
        bus->setRotation(ground.rotation());
        bus->setPosition(ground.rotation() * glm::vec3(0, 0.1f, 0));
        // at() throws for an index past the last vehicle.
        car = &engine::vehicle::VehicleController::build(*bus, buses().at(vehicle));
    }
    void steps(int n, float steer, float throttle, float brake = 0.0f, float handbrake = 0.0f) {
        for (int i = 0; i < n; ++i) {
            car->setInputs(steer, throttle, brake, handbrake);
            // One frame lasts exactly one fixed step, so n counts physics steps.
            engine.runFrame(engine::GameTime::kFixedStep);
        }
    }
    void settle() { steps(100, 0, 0); }
    engine::RigidBody& body() { return *car->body(); }
};

}  // namespace vehicle_test
