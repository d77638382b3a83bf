// spawnTrafficCar: one traffic car on a path, with everything the game's rules look for on it: the
// "trafic" tag on a kinematic body with a contact volume the bus touches, a path mover, the look
// ahead for the player, the red-light watch and wheels that turn with its path speed.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/traffic_car_meshes.h"
#include "engine/scene_object.h"

namespace engine::waypoints {
class Path;
class PathMover;
}  // namespace engine::waypoints

namespace game {

class DetectPlayerAhead;
class checkSignals;

// The car's solid box stands this high from the ground, above the floor of every bus.
inline constexpr float kTrafficCarSolidHeight = 2.5f;
// The contact volume round the solid, each way, and how high above the ground it starts.
inline constexpr float kTrafficCarContactMargin = 0.1f;
inline constexpr float kTrafficCarContactFloor = 0.25f;

struct TrafficCarSpec {
    std::string name = "TrafficCar";
    content::CarShape shape = content::CarShape::Saloon;
    glm::vec4 paint = content::kCarPaints[0];
    std::shared_ptr<const engine::waypoints::Path> path;
    float startDistance = 0.0f;  // along the path from its point 0
    float speed = 9.0f;          // the car's normal path speed, world units per second
};

struct TrafficCarParts {
    engine::SceneObject* root = nullptr;  // tagged "trafic": body, collider, mover, look ahead, watch
    engine::waypoints::PathMover* mover = nullptr;
    DetectPlayerAhead* eyes = nullptr;
    checkSignals* signalWatch = nullptr;
    engine::SceneObject* body = nullptr;
    std::array<engine::SceneObject*, 4> wheels{};  // direct children, each turning with rotateTyres
    content::CarSize size;
};

// Builds the car as a child of `parent`, placed on its path at once.
TrafficCarParts spawnTrafficCar(engine::SceneObject& parent, const TrafficCarSpec& spec);

}  // namespace game
