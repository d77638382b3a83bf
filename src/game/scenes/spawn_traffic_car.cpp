// The traffic car's pieces come from their areas (traffic rules, the tyres, the look); this file
// puts them on one object and places the three ray origins at the car's nose.
#include "scenes/spawn_traffic_car.h"

#include "core/scene_names.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "presentation/rotateTyres.h"
#include "traffic/DetectPlayerAhead.h"
#include "traffic/checkSignals.h"
#include "waypoints/path_mover.h"

namespace game {

TrafficCarParts spawnTrafficCar(engine::SceneObject& parent, const TrafficCarSpec& spec) {
    TrafficCarParts parts;
    parts.size = content::carSize(spec.shape);
    const content::CarSize& s = parts.size;
    engine::SceneObject& car = parent.createChild(spec.name);
    parts.root = &car;
    car.setTag(names::tag::trafficCar);
    // Kinematic: the path moves it and nothing pushes it back. Its solid reaches from the ground to
    // well above a bus's floor, so that a bus meets a wall it is pushed along, never a roof it
    // climbs, however far the car has come into it.
    car.addComponent<engine::RigidBody>(1200.0f, true);
    car.addComponent<engine::BoxCollider>(glm::vec3(s.width, kTrafficCarSolidHeight, s.length),
                                          glm::vec3(0, kTrafficCarSolidHeight * 0.5f, 0));
    // The volume whose contact with the bus the stop rules answer (the car stands, the horn
    // sounds): a hand's breadth round the solid, so the bus touches it before the solids meet.
    // It starts above the ground, which it would otherwise touch in every step, and below every
    // bus's floor. Rays pass through it and meet the solid.
    const float contactHeight = kTrafficCarSolidHeight - kTrafficCarContactFloor;
    auto& contact = car.addComponent<engine::BoxCollider>(
        glm::vec3(s.width + 2.0f * kTrafficCarContactMargin, contactHeight, s.length + 2.0f * kTrafficCarContactMargin),
        glm::vec3(0, kTrafficCarContactFloor + contactHeight * 0.5f, 0), true);
    contact.setIgnoreRaycast(true);
    parts.mover = &car.addComponent<engine::waypoints::PathMover>();
    parts.mover->setPath(spec.path, spec.startDistance);
    parts.mover->changeSpeed(spec.speed);

    const content::TrafficCarLook look = content::buildTrafficCar(car, spec.shape, spec.paint);
    parts.body = look.body;
    parts.wheels = look.wheels;
    for (engine::SceneObject* wheel : parts.wheels) wheel->addComponent<rotateTyres>();

    // The rays start just ahead of the bumper, at the height of another car's body: the middle and
    // the two front corners, all looking straight ahead.
    parts.eyes = &car.addComponent<DetectPlayerAhead>();
    auto origin = [&car, &s](const char* name, float x) {
        engine::SceneObject& o = car.createChild(name);
        o.setLocalPosition({x, 0.7f, s.length * 0.5f + 0.1f});
        return &o;
    };
    parts.eyes->center = origin("center", 0.0f);
    parts.eyes->left = origin("left", -(s.width * 0.5f - 0.15f));
    parts.eyes->right = origin("right", s.width * 0.5f - 0.15f);
    parts.signalWatch = &car.addComponent<checkSignals>();
    return parts;
}

}  // namespace game
