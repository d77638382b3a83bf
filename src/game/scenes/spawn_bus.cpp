// The bus's physics, sound and look come from their packages; this file only puts them together
// and adds the named children (camera anchors, riders) the look does not have.
#include "scenes/spawn_bus.h"

#include <glm/gtc/quaternion.hpp>

#include "content/sounds.h"
#include "content/vehicle_meshes.h"
#include "core/scene_names.h"
#include "traffic/checkSignalForPlayer.h"
#include "vehicle/vehicle_audio.h"
#include "vehicle/vehicle_controller.h"

namespace game {
namespace {

content::BusLook lookFor(const engine::vehicle::VehicleDescription& d, glm::vec4 paint) {
    content::BusLook look;
    look.body = paint;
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
    return look;
}

// The camera follows an anchor from behind along the anchor's own heading, so an anchor's
// turn picks the side the camera looks from.
void addCameraAnchors(BusParts& parts, const engine::vehicle::VehicleDescription& d) {
    struct Anchor {
        const char* name;
        glm::vec3 at;
        float yawDegrees;
    };
    const float front = d.size.z * 0.5f, roof = d.groundClearance + d.size.y;
    const Anchor anchors[] = {
        {"chase", {0.0f, 1.6f, 0.0f}, 0.0f},                           // the default view
        {"near", {-d.size.x * 0.22f, roof - 0.9f, front - 0.4f}, 0.0f},  // the driver's seat
        {"far", {0.0f, 2.5f, -4.0f}, 0.0f},
        {"side", {0.0f, 1.6f, 0.0f}, -90.0f},                          // from the kerb side
        {"top", {0.0f, roof + 3.0f, 0.0f}, 180.0f},                    // the closing view, from ahead
    };
    parts.campos = &parts.root->createChild(names::child::cameraAnchors);
    for (size_t i = 0; i < std::size(anchors); ++i) {
        engine::SceneObject& a = parts.campos->createChild(anchors[i].name);
        a.setLocalPosition(anchors[i].at);
        a.setLocalRotation(glm::angleAxis(glm::radians(anchors[i].yawDegrees), glm::vec3(0, 1, 0)));
        parts.cameraAnchors[i] = &a;
    }
}

}  // namespace

content::BusLook busLook(const engine::vehicle::VehicleDescription& vehicle, glm::vec4 paint) {
    return lookFor(vehicle, paint);
}

BusParts spawnBus(engine::SceneObject& parent, const BusSpec& spec) {
    BusParts parts;
    engine::SceneObject& bus = parent.createChild(spec.name);
    parts.root = &bus;
    if (!spec.tag.empty()) bus.setTag(spec.tag);
    bus.setLocalPosition(spec.position);
    bus.setLocalRotation(glm::angleAxis(glm::radians(spec.headingDegrees), glm::vec3(0, 1, 0)));

    parts.controller = &engine::vehicle::VehicleController::build(bus, spec.vehicle);
    parts.audio = &bus.addComponent<engine::vehicle::VehicleAudio>(engine::vehicle::VehicleAudio::Clips{
        content::engineLoopClip(), content::tyreSkidLoopClip(), content::windLoopClip(), content::impactClip()});
    parts.extraAudio = &bus.createChild(names::child::extraAudio);

    const content::BusParts look = content::buildBus(bus, lookFor(spec.vehicle, spec.paint));
    parts.body = look.body;
    parts.backlights = look.backlights;
    parts.carsignals = look.carsignals;
    parts.door = look.door;
    parts.door->setTag(names::tag::door);
    parts.wheels = &bus.addComponent<content::WheelAnimator>(look.wheels);

    addCameraAnchors(parts, spec.vehicle);
    parts.passengers = &bus.createChild(names::child::riders);

    // The red-light probe looks out from the front of the bus, at the height of a stop line's volume.
    // Far: "stop now" 40 m out leaves room to brake from 50 km/h (a second to react, then 4 m/s^2);
    // near: within 8 m of the line the bus can no longer stop for it.
    engine::SceneObject& probe = bus.createChild("SignalProbe");
    probe.setLocalPosition({0.0f, 1.2f, spec.vehicle.size.z * 0.5f - 0.3f});
    parts.signalProbe = &probe.addComponent<checkSignalForPlayer>();
    parts.signalProbe->distance = 40.0f;
    parts.signalProbe->distance1 = 8.0f;
    return parts;
}

}  // namespace game
