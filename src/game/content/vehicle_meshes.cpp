// The bus and the traffic cars. The body of each is one mesh; wheels and lamps are children so
// they can turn, spin and switch on and off.
#include "content/vehicle_meshes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/palette.h"
#include "content/prop_meshes.h"
#include "core/scene_names.h"

namespace game::content {
namespace {

using engine::render::Material;
using engine::render::MeshBuilder;
using engine::render::MeshPtr;
namespace pal = palette;

// The lamp meshes are built with white vertices, so the colour of each lamp is set here, in its
// material.
Material lamp(const glm::vec3& c) { return Material{glm::vec4(c, 1.0f), glm::vec3(0.0f), true}; }

// A quad on the side of a box facing `n` (one of the axes), centred at `c`.
void panel(MeshBuilder& b, const glm::vec3& c, const glm::vec3& n, float w, float h, const glm::vec4& color) {
    // For n = +z this gives u = +x, and for n = +x it gives u = -z, so u points to the right of a
    // viewer facing the panel. A vertical `n` makes the cross product zero and the quad collapses,
    // so only the four horizontal directions work.
    const glm::vec3 u = glm::cross(glm::vec3(0, 1, 0), n) * (w * 0.5f);
    const glm::vec3 v(0, h * 0.5f, 0);
    // Corners run counter-clockwise as seen from the side `n` points to, which keeps the winding
    // the same on all sides of a vehicle.
    b.quad(c - u - v, c + u - v, c + u + v, c - u + v, color);
}

// Built around the x axis through the origin, so a rotation about x spins the wheel in place. Hub
// and bolt are each wider than the part beneath, so they stick out of it.
MeshPtr tyreMesh(float radius, float width) {
    MeshBuilder b;
    b.cylinderX(glm::vec3(0), radius, width, 12, pal::tyre, pal::tyre);
    b.cylinderX(glm::vec3(0), radius * 0.55f, width + 0.04f, 8, pal::hub, pal::hub);
    // One bolt off-centre so a turning wheel shows that it turns.
    b.box(glm::vec3(0, radius * 0.3f, 0), glm::vec3(width + 0.06f, radius * 0.16f, radius * 0.16f), pal::darkMetal);
    return b.build();
}

// Hangs four wheels on `parent` and returns plain pointers to them for WheelAnimator. With
// `separateTyre` a wheel is a pivot with a tyre child; without it one object fills both slots, and
// lateUpdate tells the two layouts apart by comparing the pointers.
WheelSet addWheels(engine::SceneObject& parent, float radius, float width, float halfTrack, float frontZ, float rearZ,
                   bool separateTyre) {
    WheelSet w;
    w.radius = radius;
    const MeshPtr mesh = tyreMesh(radius, width);
    // A centre height equal to the radius rests the tyre on the ground at y = 0. The front pair
    // must stay at indices 0 and 1, because WheelAnimator steers those with `i < 2`.
    const glm::vec3 at[4] = {{-halfTrack, radius, frontZ}, {halfTrack, radius, frontZ}, {-halfTrack, radius, rearZ},
                             {halfTrack, radius, rearZ}};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& pivot = parent.createChild("wheel");
        pivot.setLocalPosition(at[i]);
        w.pivots[static_cast<size_t>(i)] = &pivot;
        if (separateTyre) {
            w.tyres[static_cast<size_t>(i)] = &addMeshChild(pivot, "tyre", mesh);
        } else {
            pivot.addComponent<engine::render::MeshRenderer>(mesh, Material{});
            w.tyres[static_cast<size_t>(i)] = &pivot;
        }
    }
    return w;
}

}  // namespace

// Static parts are gathered into one body mesh, while anything that is switched or moved becomes
// its own child. Measures derive from `look`, but many details are fixed offsets that suit a bus
// near the default size.
BusParts buildBus(engine::SceneObject& vehicle, const BusLook& look) {
    BusParts parts;
    const float L = look.length, W = look.width, H = look.height;
    const float hl = L * 0.5f, hw = W * 0.5f;
    // With the default look the floor is 0.38, the roof slab starts at 2.6 and the belt lies at
    // 0.38 + 2.22 * 0.4 = 1.268.
    const float floorY = look.floor, roofY = H - 0.5f, beltY = floorY + (roofY - floorY) * 0.4f;
    const glm::vec4 roofC = pal::white;
    const glm::vec4 dark(0.16f, 0.16f, 0.18f, 1.0f);
    MeshBuilder b;

    // Shell: paint below the belt line, the window band above it and a white roof.
    b.box(glm::vec3(0, (floorY + beltY) * 0.5f, 0), glm::vec3(W, beltY - floorY, L), look.body);
    b.box(glm::vec3(0, (beltY + roofY) * 0.5f, 0), glm::vec3(W - 0.04f, roofY - beltY, L - 0.04f), look.body);
    b.box(glm::vec3(0, (roofY + H) * 0.5f, 0), glm::vec3(W, H - roofY, L), roofC);
    b.box(glm::vec3(0, H + 0.15f, -hl * 0.35f), glm::vec3(W * 0.6f, 0.3f, 2.2f), pal::metal, glm::vec4(0.8f, 0.8f, 0.82f, 1));
    // Stripe along both sides and across the back.
    for (float s : {-1.0f, 1.0f}) panel(b, glm::vec3(s * (hw + 0.011f), 1.0f, 0), glm::vec3(s, 0, 0), L - 0.2f, 0.22f, look.stripe);
    // Flat details are layered by tiny offsets from the wall: glass at 0.01, stripe at 0.011,
    // arches and tail lamps at 0.012. Two overlapping panels at the same offset would flicker
    // against each other.
    panel(b, glm::vec3(0, 1.0f, -hl - 0.011f), glm::vec3(0, 0, -1), W - 0.2f, 0.22f, look.stripe);

    // Side windows with pillars between them; the right side (+x) has the door near the front.
    const float winH = roofY - beltY - 0.2f, winY = (beltY + roofY) * 0.5f + 0.05f;
    const int panes = 5;
    // The 2.6 held back is 0.6 at the rear and 2.0 at the front for the door or driver's window.
    // At length 11 the step is 1.68, so the panes run from z = -4.9 to 3.5.
    const float paneStep = (L - 2.6f) / static_cast<float>(panes);
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 n(s, 0, 0);
        for (int i = 0; i < panes; ++i) {
            const float z = -hl + 0.6f + paneStep * (static_cast<float>(i) + 0.5f);
            panel(b, glm::vec3(s * (hw + 0.01f), winY, z), n, paneStep - 0.18f, winH, pal::glass);
        }
        // Driver's window (left) or door (right) at the front.
        const float z = hl - 1.25f;
        if (s > 0) {
            // The door is three layers, each 0.01 further out: dark frame, lighter glass, then the
            // bar that splits it into two leaves.
            panel(b, glm::vec3(hw + 0.01f, (floorY + roofY) * 0.5f, z), n, 1.25f, roofY - floorY - 0.15f, dark);
            panel(b, glm::vec3(hw + 0.02f, (floorY + roofY) * 0.5f + 0.1f, z), n, 1.05f, roofY - floorY - 0.5f, pal::glassLight);
            panel(b, glm::vec3(hw + 0.03f, (floorY + roofY) * 0.5f + 0.1f, z), n, 0.06f, roofY - floorY - 0.5f, dark);
        } else {
            panel(b, glm::vec3(-hw - 0.01f, winY, z), n, 1.3f, winH, pal::glass);
        }
        // Wheel arches.
        for (float az : {look.frontAxle, look.rearAxle})
            panel(b, glm::vec3(s * (hw + 0.012f), floorY + 0.3f, az), n, look.wheelRadius * 2.6f, 0.6f, dark);
    }
    // Windscreen, destination sign, bumper and headlights at the front (+z).
    panel(b, glm::vec3(0, (beltY + roofY) * 0.5f - 0.15f, hl + 0.01f), glm::vec3(0, 0, 1), W - 0.25f, roofY - beltY + 0.3f, pal::glass);
    panel(b, glm::vec3(0, roofY + 0.25f, hl + 0.01f), glm::vec3(0, 0, 1), W - 0.5f, 0.32f, dark);
    // Seven amber blocks 0.25 apart, from x = -0.75 to 0.75, stand in for lettering.
    for (int i = 0; i < 7; ++i)
        panel(b, glm::vec3(-0.75f + 0.25f * static_cast<float>(i), roofY + 0.25f, hl + 0.02f), glm::vec3(0, 0, 1), 0.16f, 0.14f,
              glm::vec4(1.0f, 0.7f, 0.1f, 1));
    b.box(glm::vec3(0, floorY + 0.15f, hl + 0.08f), glm::vec3(W + 0.04f, 0.3f, 0.18f), dark);
    b.box(glm::vec3(0, floorY + 0.15f, -hl - 0.08f), glm::vec3(W + 0.04f, 0.3f, 0.18f), dark);
    // Rear window and the dark tail lamps the brake lights cover.
    panel(b, glm::vec3(0, winY + 0.2f, -hl - 0.01f), glm::vec3(0, 0, -1), W - 0.5f, winH * 0.6f, pal::glass);
    for (float s : {-1.0f, 1.0f}) {
        panel(b, glm::vec3(s * (hw - 0.3f), 0.85f, -hl - 0.012f), glm::vec3(0, 0, -1), 0.35f, 0.3f, glm::vec4(0.45f, 0.06f, 0.05f, 1));
        b.box(glm::vec3(s * (hw + 0.08f), roofY - 0.2f, hl - 0.25f), glm::vec3(0.1f, 0.35f, 0.2f), dark);  // mirrors
    }
    parts.body = &addMeshChild(vehicle, "body", b.build());

    // Headlights glow on their own.
    MeshBuilder head;
    for (float s : {-1.0f, 1.0f}) panel(head, glm::vec3(s * (hw - 0.35f), 0.85f, hl + 0.02f), glm::vec3(0, 0, 1), 0.4f, 0.22f, glm::vec4(1));
    addMeshChild(vehicle, "headlights", head.build(), lamp(pal::headlight)).getComponent<engine::render::MeshRenderer>()->castShadows = false;

    MeshBuilder brake;
    // Slightly larger than the dark tail lamps and further out, so they hide them completely when
    // switched on.
    for (float s : {-1.0f, 1.0f}) panel(brake, glm::vec3(s * (hw - 0.3f), 0.85f, -hl - 0.02f), glm::vec3(0, 0, -1), 0.38f, 0.32f, glm::vec4(1));
    panel(brake, glm::vec3(0, roofY + 0.3f, -hl - 0.02f), glm::vec3(0, 0, -1), 0.8f, 0.08f, glm::vec4(1));
    engine::SceneObject& back = addMeshChild(vehicle, names::child::brakeLights, brake.build(), lamp(pal::red));
    back.getComponent<engine::render::MeshRenderer>()->castShadows = false;
    // Starts off; the brake handlers in the control panels switch this object on and off.
    back.setActive(false);
    parts.backlights = &back;

    // Indicators: a lamp at each corner and one on each side; child 0 right (+x), child 1 left.
    engine::SceneObject& signals = vehicle.createChild(names::child::indicators);
    // Right must be created first: switchSignal takes child(0) as right and child(1) as left.
    for (float s : {1.0f, -1.0f}) {
        MeshBuilder m;
        const float x = s * (hw - 0.12f);
        m.box(glm::vec3(x, 0.62f, hl + 0.03f), glm::vec3(0.26f, 0.14f, 0.06f), glm::vec4(1));
        m.box(glm::vec3(x, 0.62f, -hl - 0.03f), glm::vec3(0.26f, 0.14f, 0.06f), glm::vec4(1));
        m.box(glm::vec3(s * (hw + 0.02f), 0.9f, hl - 2.0f), glm::vec3(0.05f, 0.1f, 0.25f), glm::vec4(1));
        engine::SceneObject& side = addMeshChild(signals, s > 0 ? "right" : "left", m.build(), lamp(pal::amber));
        side.getComponent<engine::render::MeshRenderer>()->castShadows = false;
        // Only the sides start off, the group stays active. A turn signal blinks one side, while
        // the hazard lights turn both on and blink the group.
        side.setActive(false);
    }
    parts.carsignals = &signals;

    engine::SceneObject& door = vehicle.createChild(names::child::door);
    // An empty marker 0.6 outside the wall, at the same z as the door panels; move both together.
    door.setLocalPosition(glm::vec3(hw + 0.6f, kPassengerRayHeight, hl - 1.25f));
    parts.door = &door;

    parts.wheels = addWheels(vehicle, look.wheelRadius, 0.34f, look.halfTrack, look.frontAxle, look.rearAxle, true);
    return parts;
}

CarParts buildCar(engine::SceneObject& car, const glm::vec4& paint, std::uint32_t seed) {
    CarParts parts;
    const bool hatch = hash(seed) % 2 == 0;
    const float L = hatch ? 3.9f : 4.4f, W = 1.8f;
    const float hl = L * 0.5f, hw = W * 0.5f;
    const float bottom = 0.28f, belt = 0.92f, top = 1.45f;
    const glm::vec4 dark(0.12f, 0.12f, 0.13f, 1.0f);
    const glm::vec4 roof(glm::vec3(paint) * 0.9f, 1.0f);
    MeshBuilder b;
    b.box(glm::vec3(0, (bottom + belt) * 0.5f, 0), glm::vec3(W, belt - bottom, L), paint);
    // The cabin sits back from the bonnet; a hatchback's reaches the back.
    const float cabinLen = hatch ? L * 0.6f : L * 0.5f;
    // The hatchback cabin ends 0.1 short of the tail. The saloon's is 2.2 long around z = -0.2,
    // from -1.3 to 0.9, which leaves a boot of 0.9 behind it.
    const float cabinZ = hatch ? -hl + cabinLen * 0.5f + 0.1f : -0.2f;
    b.box(glm::vec3(0, (belt + top) * 0.5f, cabinZ), glm::vec3(W - 0.16f, top - belt, cabinLen), paint, roof);
    const float gy = (belt + top) * 0.5f + 0.02f, gh = top - belt - 0.14f;
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 n(s, 0, 0);
        // The cabin wall is at hw - 0.08, so the glass sits 0.01 outside it. The two panes leave a
        // pillar of 7% of the cabin length between them.
        panel(b, glm::vec3(s * (hw - 0.07f), gy, cabinZ + cabinLen * 0.22f), n, cabinLen * 0.4f, gh, pal::glass);
        panel(b, glm::vec3(s * (hw - 0.07f), gy, cabinZ - cabinLen * 0.24f), n, cabinLen * 0.38f, gh, pal::glass);
        for (float z : {hl - 0.85f, -hl + 0.85f}) panel(b, glm::vec3(s * (hw + 0.01f), bottom + 0.2f, z), n, 0.9f, 0.4f, dark);
    }
    panel(b, glm::vec3(0, gy, cabinZ + cabinLen * 0.5f + 0.01f), glm::vec3(0, 0, 1), W - 0.35f, gh, pal::glass);
    panel(b, glm::vec3(0, gy, cabinZ - cabinLen * 0.5f - 0.01f), glm::vec3(0, 0, -1), W - 0.4f, gh, pal::glass);
    b.box(glm::vec3(0, bottom + 0.08f, hl + 0.04f), glm::vec3(W, 0.16f, 0.1f), dark);
    b.box(glm::vec3(0, bottom + 0.08f, -hl - 0.04f), glm::vec3(W, 0.16f, 0.1f), dark);
    for (float s : {-1.0f, 1.0f})
        panel(b, glm::vec3(s * (hw - 0.25f), belt - 0.15f, -hl - 0.01f), glm::vec3(0, 0, -1), 0.3f, 0.14f,
              glm::vec4(0.75f, 0.08f, 0.06f, 1));
    // Headlights in the body's own mesh, painted bright: one draw fewer for each of many cars.
    for (float s : {-1.0f, 1.0f})
        panel(b, glm::vec3(s * (hw - 0.28f), belt - 0.15f, hl + 0.01f), glm::vec3(0, 0, 1), 0.34f, 0.14f, glm::vec4(1.0f));
    parts.body = &addMeshChild(car, "body", b.build());
    // The axles repeat the z of the dark arch panels above, hl - 0.85 and its mirror, so change
    // them together. One object per wheel halves the wheel objects of each car.
    parts.wheels = addWheels(car, 0.33f, 0.24f, hw - 0.15f, hl - 0.85f, -hl + 0.85f, false);
    return parts;
}

// Without this the first frame would count the distance from the world origin as travel.
void WheelAnimator::start() { last_ = object().position(); }

void WheelAnimator::lateUpdate() {
    const glm::vec3 now = object().position();
    // Signed distance along the vehicle's heading: reversing gives a negative value and sliding
    // sideways adds nothing. A sudden jump in position counts as travel too.
    const float travelled = glm::dot(now - last_, object().forward());
    last_ = now;
    // Distance over radius is the angle in radians: 0.52 travelled on a 0.52 wheel adds about 57.3
    // degrees. Wrapping keeps the float precise on long drives, and a zero radius skips the
    // division.
    if (wheels.radius > 0.0f) spin_ = std::fmod(spin_ + glm::degrees(travelled / wheels.radius), 360.0f);
    const glm::quat roll = glm::angleAxis(glm::radians(spin_), glm::vec3(1, 0, 0));
    const glm::quat steer = glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
    for (size_t i = 0; i < 4; ++i) {
        engine::SceneObject* pivot = wheels.pivots[i];
        engine::SceneObject* tyre = wheels.tyres[i];
        // A default WheelSet holds null pointers, so an animator without wheels does nothing here.
        if (!pivot || !tyre) continue;
        const bool front = i < 2;
        if (pivot == tyre) {
            // The roll applies first and the steer turns the result about the upright axis.
            // Swapped, the steering axis would tumble with the spinning wheel.
            pivot->setLocalRotation(front ? steer * roll : roll);
        } else {
            // The tyre child inherits the steer from its pivot, so it needs only the roll. Both
            // rotations are set outright each frame, replacing any other rotation given to these
            // objects.
            pivot->setLocalRotation(front ? steer : glm::quat(1, 0, 0, 0));
            tyre->setLocalRotation(roll);
        }
    }
}

}  // namespace game::content
