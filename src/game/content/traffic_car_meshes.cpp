// Traffic car bodies from a handful of boxes each: a lower body, a cabin placed by the shape, glass,
// lamps and bumpers; vans and pickups stand taller, a pickup's bed is open. Wheels carry a bolt off
// their centre so that their turning shows.
#include "content/traffic_car_meshes.h"

#include "content/palette.h"

namespace game::content {
namespace {

using engine::render::MeshBuilder;
using engine::render::MeshPtr;
namespace pal = palette;

// A quad on the side of a box facing `n` (an axis), centred at `c`.
void panel(MeshBuilder& b, const glm::vec3& c, const glm::vec3& n, float w, float h, const glm::vec4& color) {
    const glm::vec3 u = glm::cross(glm::vec3(0, 1, 0), n) * (w * 0.5f);
    const glm::vec3 v(0, h * 0.5f, 0);
    b.quad(c - u - v, c + u - v, c + u + v, c - u + v, color);
}

MeshPtr wheelMesh(float radius) {
    MeshBuilder b;
    const float width = 0.24f;
    b.cylinderX(glm::vec3(0), radius, width, 12, pal::tyre, pal::tyre);
    b.cylinderX(glm::vec3(0), radius * 0.55f, width + 0.04f, 8, pal::hub, pal::hub);
    b.box(glm::vec3(0, radius * 0.3f, 0), glm::vec3(width + 0.06f, radius * 0.16f, radius * 0.16f), pal::darkMetal);
    return b.build();
}

// Where the cabin sits along the car and how high the body's belt line is.
struct Cabin {
    float length, centreZ, belt, top;
};

Cabin cabinOf(CarShape shape, const CarSize& s) {
    const float hl = s.length * 0.5f;
    switch (shape) {
        case CarShape::Hatchback: return {s.length * 0.6f, -hl + s.length * 0.3f + 0.1f, 0.92f, s.height};
        case CarShape::Estate: return {s.length * 0.66f, -hl + s.length * 0.33f + 0.1f, 0.95f, s.height};
        case CarShape::Van: return {s.length * 0.8f, -hl + s.length * 0.4f + 0.05f, 1.05f, s.height};
        case CarShape::Pickup: return {s.length * 0.3f, hl - s.length * 0.45f, 1.0f, s.height};
        case CarShape::Saloon:
        case CarShape::Taxi:
        case CarShape::Count: break;
    }
    return {s.length * 0.5f, -0.2f, 0.92f, s.height};
}

}  // namespace

CarSize carSize(CarShape shape) {
    switch (shape) {
        case CarShape::Hatchback: return {3.9f, 1.75f, 1.45f, 0.32f};
        case CarShape::Saloon: return {4.5f, 1.8f, 1.42f, 0.33f};
        case CarShape::Estate: return {4.6f, 1.82f, 1.5f, 0.34f};
        case CarShape::Van: return {4.9f, 1.95f, 2.1f, 0.36f};
        case CarShape::Pickup: return {5.1f, 1.9f, 1.8f, 0.38f};
        case CarShape::Taxi: return {4.5f, 1.8f, 1.42f, 0.33f};
        case CarShape::Count: break;
    }
    return {};
}

TrafficCarLook buildTrafficCar(engine::SceneObject& car, CarShape shape, const glm::vec4& paintIn) {
    const CarSize s = carSize(shape);
    const glm::vec4 paint = shape == CarShape::Taxi ? glm::vec4(0.98f, 0.80f, 0.10f, 1.0f) : paintIn;
    const Cabin c = cabinOf(shape, s);
    const float hl = s.length * 0.5f, hw = s.width * 0.5f;
    const float bottom = s.wheelRadius * 0.85f;
    const glm::vec4 dark(0.12f, 0.12f, 0.13f, 1.0f);
    const glm::vec4 roof(glm::vec3(paint) * 0.88f, 1.0f);

    MeshBuilder b;
    b.box(glm::vec3(0, (bottom + c.belt) * 0.5f, 0), glm::vec3(s.width, c.belt - bottom, s.length), paint);
    b.box(glm::vec3(0, (c.belt + c.top) * 0.5f, c.centreZ), glm::vec3(s.width - 0.14f, c.top - c.belt, c.length), paint, roof);
    if (shape == CarShape::Pickup) {
        // The open bed behind the cabin: low walls round a dark floor.
        const float bedFront = c.centreZ - c.length * 0.5f, bedBack = -hl;
        const float bedLen = bedFront - bedBack, bedZ = (bedFront + bedBack) * 0.5f, wallTop = c.belt + 0.3f;
        for (float x : {-hw + 0.05f, hw - 0.05f}) b.box(glm::vec3(x, (c.belt + wallTop) * 0.5f, bedZ), glm::vec3(0.1f, 0.3f, bedLen), paint);
        b.box(glm::vec3(0, (c.belt + wallTop) * 0.5f, bedBack + 0.05f), glm::vec3(s.width, 0.3f, 0.1f), paint);
        b.flat(glm::vec3(0, c.belt + 0.01f, bedZ), s.width - 0.2f, bedLen - 0.1f, dark);
    }
    if (shape == CarShape::Taxi) b.box(glm::vec3(0, c.top + 0.11f, c.centreZ), glm::vec3(0.7f, 0.22f, 0.3f), pal::white);

    // Glass: a windscreen, a rear window and two side windows each side.
    const float gy = (c.belt + c.top) * 0.5f + 0.02f, gh = (c.top - c.belt) - 0.16f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(side, 0, 0);
        panel(b, glm::vec3(side * (hw - 0.06f), gy, c.centreZ + c.length * 0.22f), n, c.length * 0.38f, gh, pal::glass);
        panel(b, glm::vec3(side * (hw - 0.06f), gy, c.centreZ - c.length * 0.24f), n, c.length * 0.36f, gh, pal::glass);
        for (float z : {hl - 0.85f, -hl + 0.85f})
            panel(b, glm::vec3(side * (hw + 0.01f), bottom + 0.2f, z), n, s.wheelRadius * 2.7f, s.wheelRadius * 1.2f, dark);
    }
    panel(b, glm::vec3(0, gy, c.centreZ + c.length * 0.5f + 0.01f), glm::vec3(0, 0, 1), s.width - 0.35f, gh, pal::glass);
    panel(b, glm::vec3(0, gy, c.centreZ - c.length * 0.5f - 0.01f), glm::vec3(0, 0, -1), s.width - 0.4f, gh, pal::glass);
    // Bumpers, tail lamps and headlights, all in the body's one mesh.
    b.box(glm::vec3(0, bottom + 0.08f, hl + 0.04f), glm::vec3(s.width, 0.16f, 0.1f), dark);
    b.box(glm::vec3(0, bottom + 0.08f, -hl - 0.04f), glm::vec3(s.width, 0.16f, 0.1f), dark);
    for (float side : {-1.0f, 1.0f}) {
        panel(b, glm::vec3(side * (hw - 0.25f), c.belt - 0.15f, -hl - 0.01f), glm::vec3(0, 0, -1), 0.3f, 0.14f,
              glm::vec4(0.75f, 0.08f, 0.06f, 1));
        panel(b, glm::vec3(side * (hw - 0.28f), c.belt - 0.15f, hl + 0.01f), glm::vec3(0, 0, 1), 0.34f, 0.14f, glm::vec4(1.0f));
    }

    TrafficCarLook look;
    look.body = &addMeshChild(car, "body", b.build());
    const MeshPtr wheel = wheelMesh(s.wheelRadius);
    const float track = hw - 0.15f, front = hl - 0.85f, rear = -hl + 0.85f;
    const glm::vec3 at[4] = {{-track, s.wheelRadius, front}, {track, s.wheelRadius, front}, {-track, s.wheelRadius, rear},
                             {track, s.wheelRadius, rear}};
    for (size_t i = 0; i < 4; ++i) {
        look.wheels[i] = &addMeshChild(car, "wheel", wheel);
        look.wheels[i]->setLocalPosition(at[i]);
    }
    return look;
}

}  // namespace game::content
