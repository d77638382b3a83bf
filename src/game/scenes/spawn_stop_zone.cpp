// Stop zones and the final stop: the marker volumes come from the street graph's bay frame, so the
// geometry tested there is the geometry of the scene.
#include "scenes/spawn_stop_zone.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/animations.h"
#include "content/palette.h"
#include "content/prop_meshes.h"
#include "core/scene_names.h"
#include "scenes/spawn_passenger.h"
#include "engine/animation/clip_player.h"
#include "engine/physics/box_collider.h"
#include "stops/BayCornerLight.h"
#include "stops/BayOutline.h"
#include "stops/ParkingAnimScript.h"
#include "stops/RotateCoin.h"
#include "stops/StopZone.h"
#include "stops/characterMovement.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::render::MeshBuilder;

constexpr float kPavementTop = 0.15f;
constexpr float kCoinDegreesPerFrame = 3.0f;
const glm::vec3 kArrowGreen{0.25f, 0.95f, 0.35f};

void placeOnBay(SceneObject& root, const content::BayPlacement& bay) {
    root.setLocalPosition(bay.centre);
    root.setLocalRotation(glm::angleAxis(std::atan2(bay.heading.x, bay.heading.z), glm::vec3(0, 1, 0)));
}

SceneObject& markerVolume(SceneObject& parent, int index) {
    const content::BayVolume& v = content::bayMarkerVolumes().at(index);
    const std::string tag = names::tag::pads[index];
    SceneObject& o = parent.createChild(tag);
    o.setTag(tag);
    o.setLocalPosition(v.centre);
    auto& box = o.addComponent<engine::BoxCollider>(v.size, glm::vec3(0.0f), true);
    // Markers, not obstacles: a passenger's or a car's ray passes through them.
    box.setIgnoreRaycast(true);
    // A painted corner pad under the volume, for a driver to aim at.
    MeshBuilder pad;
    pad.flat(glm::vec3(0, 0.03f - v.centre.y, 0), 0.9f, 1.0f, glm::vec4(1.0f));
    auto& mark = content::addMeshChild(o, "pad", pad.build(), BayCornerLight::unlitPad());
    auto* padRenderer = mark.getComponent<engine::render::MeshRenderer>();
    padRenderer->castShadows = false;
    o.addComponent<BayCornerLight>().pad = padRenderer;
    return o;
}

// The zone's markers, "front" and "back": the volumes with the arrows and the coins, and the
// zone that reads them.
StopZone& markers(SceneObject& root, std::array<SceneObject*, 4>& volumes, SceneObject*& arrows, SceneObject*& coins) {
    SceneObject& front = root.createChild("front");
    SceneObject& back = root.createChild("back");
    volumes[0] = &markerVolume(front, 0);
    volumes[1] = &markerVolume(front, 1);
    volumes[2] = &markerVolume(back, 2);
    volumes[3] = &markerVolume(back, 3);
    // Three arrows stacked over the bay's middle, above the tallest bus: shown in turn they run down.
    arrows = &front.createChild("arrows");
    for (int i = 0; i < 3; ++i) {
        SceneObject& piece = arrows->createChild("arrow " + std::to_string(i));
        piece.setLocalPosition({0, 4.4f + 1.5f * static_cast<float>(2 - i), 0});
        content::buildArrow(piece, kArrowGreen, 0.0f);
    }
    arrows->addComponent<ParkingAnimScript>();
    coins = &back.createChild("coins");
    for (int i = 0; i < 3; ++i) {
        SceneObject& spot = coins->createChild("coin " + std::to_string(i));
        spot.setLocalPosition({0, 0.2f, 6.0f * static_cast<float>(i - 1)});
        content::buildSpinningCoin(spot).addComponent<RotateCoin>(kCoinDegreesPerFrame);
    }
    auto& zone = root.addComponent<StopZone>();
    zone.markers = {&front, &back};
    for (size_t i = 0; i < 4; ++i) zone.pads[i] = volumes[i]->getComponent<BayCornerLight>();
    return zone;
}

// The outline follows the pads and the stop's state: amber while open, green on all four, gone
// once served.
SceneObject& highlight(SceneObject& root, const StopZone& zone) {
    MeshBuilder b;
    const float hl = content::BayShape::length * 0.5f - 0.3f, hw = content::BayShape::width * 0.5f - 0.25f;
    for (float x : {-hw, hw}) b.flat(glm::vec3(x, 0.03f, 0), 0.18f, hl * 2.0f, glm::vec4(1.0f));
    for (float z : {-hl, hl}) b.flat(glm::vec3(0, 0.03f, z), hw * 2.0f, 0.18f, glm::vec4(1.0f));
    SceneObject& o = content::addMeshChild(root, "highlight", b.build(), BayOutline::openLook());
    auto* renderer = o.getComponent<engine::render::MeshRenderer>();
    renderer->castShadows = false;
    auto& outline = root.addComponent<BayOutline>();
    outline.outline = renderer;
    outline.zone = &zone;
    return o;
}

}  // namespace

StopZoneParts spawnStopZone(SceneObject& parent, const StopZoneSpec& spec) {
    StopZoneParts parts;
    SceneObject& root = parent.createChild(spec.name);
    parts.root = &root;
    placeOnBay(root, spec.bay);
    parts.zone = &markers(root, parts.volumes, parts.arrows, parts.coins);
    // The waiting passengers stand on the pavement behind the bay's kerb, facing the bay, spread
    // along the front half where the doors of a bus standing centred will be.
    parts.passengerGroup = &root.createChild(names::child::waitingPassengers);
    for (int i = 0; i < spec.passengers; ++i) {
        // The figure's origin stands at the height of its boarding ray, which meets a bus's side.
        SceneObject& person =
            *spawnPassenger(*parts.passengerGroup,
                            {.name = "waiting " + std::to_string(i + 1),
                             .position = {content::BayShape::width * 0.5f + 1.1f + 0.35f * static_cast<float>(i % 2),
                                          kPavementTop + content::kPassengerRayHeight, 1.0f + 1.3f * static_cast<float>(i)},
                             .headingDegrees = -90.0f,
                             .seed = spec.seed * 7u + static_cast<std::uint32_t>(i),
                             .originHeight = content::kPassengerRayHeight})
                 .root;
        // Off until the stop sends this passenger to the door.
        auto& walker = person.addComponent<characterMovement>();
        walker.setEnabled(false);
        parts.passengers.push_back(&person);
        parts.walkers.push_back(&walker);
    }
    // The cash effect over the kerb where the passengers board: it pops once as the stop opens
    // and again whenever a passenger pays.
    SceneObject& dollar = root.createChild("dollar");
    dollar.setLocalPosition({content::BayShape::width * 0.5f, 2.2f, 3.0f});
    content::buildCoin(dollar, 0.35f);
    parts.dollar = &dollar.addComponent<engine::animation::ClipPlayer>(content::cashPopClip());
    parts.dollar->play();
    for (characterMovement* walker : parts.walkers) walker->dollar = parts.dollar;
    parts.zone->waiting = parts.passengerGroup;
    parts.highlight = &highlight(root, *parts.zone);
    root.setActive(false);
    return parts;
}

FinalStopParts spawnFinalStop(SceneObject& parent, const FinalStopSpec& spec) {
    FinalStopParts parts;
    SceneObject& root = parent.createChild(names::object::finalStop);
    parts.root = &root;
    placeOnBay(root, spec.bay);
    parts.zone = &markers(root, parts.volumes, parts.arrows, parts.coins);
    parts.drop = &root.createChild("drop");
    parts.drop->setPosition(spec.dropPoint);
    parts.zone->drop = parts.drop;
    parts.highlight = &highlight(root, *parts.zone);
    root.setActive(false);
    return parts;
}

}  // namespace game
