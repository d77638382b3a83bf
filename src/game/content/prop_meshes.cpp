// Arrows, coins and passengers. A passenger is six small meshes so its limbs can move.
#include "content/prop_meshes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/palette.h"

namespace game::content {
namespace {
using engine::render::Material;
using engine::render::MeshBuilder;
namespace pal = palette;
}  // namespace

// Builds props out of boxes, triangles and cylinders that carry their own colours, and hangs each
// finished mesh on a child object through addMeshChild. The spinning coin and the passenger put
// empty pivot objects between parent and mesh, so that turning a pivot moves the mesh about a
// chosen point. buildPassenger returns its pivots in a PassengerParts, and poseStride takes that
// struct to turn them.
engine::SceneObject& buildArrow(engine::SceneObject& parent, const glm::vec3& color, float hover) {
    MeshBuilder b;
    const glm::vec4 c(color, 1.0f);
    const float headH = 0.9f, headR = 0.75f;
    const glm::vec3 tip(0, hover, 0);
    const glm::vec3 base = tip + glm::vec3(0, headH, 0);
    // A four-sided point: sides down to the tip and a flat top.
    const glm::vec3 corners[4] = {base + glm::vec3(headR, 0, 0), base + glm::vec3(0, 0, headR), base + glm::vec3(-headR, 0, 0),
                                  base + glm::vec3(0, 0, -headR)};
    for (int i = 0; i < 4; ++i) {
        // The corner order makes this face look outwards, and the flat top below runs the other
        // way round so that it looks up. Swapping two corners would turn a face inside out. The %
        // 4 joins the last corner back to the first.
        b.triangle(corners[i], corners[(i + 1) % 4], tip, c);
        b.triangle(base, corners[(i + 1) % 4], corners[i], c);
    }
    // A box is given by its middle and full size, so raising it by half of 1.2 stands it on the
    // flat top: with hover 0.5 the head spans 0.5 to 1.4 and the shaft 1.4 to 2.6.
    b.box(base + glm::vec3(0, 0.6f, 0), glm::vec3(0.55f, 1.2f, 0.55f), c);
    return addMeshChild(parent, "Arrow", b.build(), Material{glm::vec4(1.0f), color * 0.35f, false});
}

engine::SceneObject& buildCoin(engine::SceneObject& parent, float radius) {
    MeshBuilder b;
    // The cylinders lie along x. The quarter turn about y points their flat faces along z, and the
    // shift lifts the middle to 1 m.
    b.setTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.0f, 0)) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0)));
    b.cylinderX(glm::vec3(0), radius, 0.1f, 14, glm::vec4(0.85f, 0.62f, 0.10f, 1), glm::vec4(1.0f, 0.80f, 0.18f, 1));
    // A smaller disc, slightly thicker than the first, so its faces stand proud. At equal
    // thickness the two would share a plane and flicker.
    b.cylinderX(glm::vec3(0), radius * 0.62f, 0.13f, 14, glm::vec4(0.9f, 0.7f, 0.12f, 1), glm::vec4(0.95f, 0.72f, 0.12f, 1));
    engine::SceneObject& o = addMeshChild(parent, "Coin", b.build(), Material{glm::vec4(1.0f), glm::vec3(0.18f, 0.12f, 0.0f), false});
    return o;
}

engine::SceneObject& buildSpinningCoin(engine::SceneObject& parent, float radius) {
    engine::SceneObject& pivot = parent.createChild("CoinPivot");
    // This quarter turn brings the pivot's z axis upright. A spin has to be added on top of it: a
    // rotation that replaced it would lay the axis down again.
    pivot.setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    // Turned back inside the pivot, so the coin stands upright in the world.
    buildCoin(pivot, radius).setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    return pivot;
}

PassengerParts buildPassenger(engine::SceneObject& person, std::uint32_t seed) {
    static const glm::vec4 shirts[] = {{0.85f, 0.25f, 0.22f, 1}, {0.22f, 0.45f, 0.80f, 1}, {0.95f, 0.80f, 0.25f, 1},
                                       {0.30f, 0.65f, 0.40f, 1}, {0.90f, 0.90f, 0.88f, 1}, {0.60f, 0.35f, 0.70f, 1}};
    static const glm::vec4 trousers[] = {{0.18f, 0.22f, 0.35f, 1}, {0.25f, 0.25f, 0.27f, 1}, {0.45f, 0.36f, 0.25f, 1}};
    static const glm::vec4 skins[] = {{0.96f, 0.80f, 0.66f, 1}, {0.80f, 0.60f, 0.45f, 1}, {0.55f, 0.38f, 0.26f, 1}};
    static const glm::vec4 hairs[] = {{0.15f, 0.10f, 0.07f, 1}, {0.45f, 0.30f, 0.15f, 1}, {0.85f, 0.72f, 0.40f, 1}, {0.2f, 0.2f, 0.2f, 1}};
    // The numbers after % are the table lengths and must change with them. Hashing seed, seed + 1
    // and so on makes separate picks from one seed, and the same seed gives the same person again.
    const glm::vec4 shirt = shirts[hash(seed) % 6], legs = trousers[hash(seed + 1) % 3];
    const glm::vec4 skin = skins[hash(seed + 2) % 3], hair = hairs[hash(seed + 3) % 4];
    const glm::vec4 shoe(0.12f, 0.1f, 0.1f, 1);
    PassengerParts p;

    MeshBuilder torso;
    torso.box(glm::vec3(0, 1.22f, 0), glm::vec3(0.46f, 0.6f, 0.26f), shirt);
    torso.box(glm::vec3(0, 0.96f, 0), glm::vec3(0.42f, 0.1f, 0.24f), legs);
    p.body = &addMeshChild(person, "body", torso.build());

    MeshBuilder head;
    head.box(glm::vec3(0, 1.58f, 0), glm::vec3(0.12f, 0.08f, 0.12f), skin);
    head.box(glm::vec3(0, 1.72f, 0), glm::vec3(0.24f, 0.24f, 0.24f), skin);
    head.box(glm::vec3(0, 1.86f, -0.02f), glm::vec3(0.26f, 0.07f, 0.27f), hair);
    head.box(glm::vec3(0, 1.75f, -0.12f), glm::vec3(0.26f, 0.18f, 0.04f), hair);
    // The eyes reach 0.006 in front of the head's face at z = 0.12, enough to show.
    for (float s : {-1.0f, 1.0f}) head.box(glm::vec3(s * 0.055f, 1.74f, 0.121f), glm::vec3(0.035f, 0.035f, 0.01f), glm::vec4(0.1f, 0.1f, 0.1f, 1));
    p.head = &addMeshChild(person, "head", head.build());

    MeshBuilder arm;
    // Limbs are modelled hanging down from their own origin, which is the joint they turn about.
    arm.box(glm::vec3(0, -0.25f, 0), glm::vec3(0.12f, 0.5f, 0.13f), shirt);
    arm.box(glm::vec3(0, -0.55f, 0), glm::vec3(0.1f, 0.12f, 0.1f), skin);
    const auto armMesh = arm.build();
    MeshBuilder leg;
    leg.box(glm::vec3(0, -0.42f, 0), glm::vec3(0.16f, 0.84f, 0.18f), legs);
    // The sole is at -0.90 and the hips are placed at 0.9, which puts the feet on the ground. A
    // change to one needs the same change to the other.
    leg.box(glm::vec3(0, -0.86f, 0.04f), glm::vec3(0.16f, 0.08f, 0.27f), shoe);
    const auto legMesh = leg.build();

    auto limb = [&](const char* name, const engine::render::MeshPtr& mesh, const glm::vec3& at) {
        engine::SceneObject& pivot = person.createChild(name);
        // The pivot holds the joint's place and the mesh hangs below it, so poseStride can replace
        // the rotation without moving the joint. Left and right limbs share one mesh.
        pivot.setLocalPosition(at);
        addMeshChild(pivot, "mesh", mesh);
        return &pivot;
    };
    p.armL = limb("armL", armMesh, glm::vec3(-0.30f, 1.48f, 0));
    p.armR = limb("armR", armMesh, glm::vec3(0.30f, 1.48f, 0));
    p.legL = limb("legL", legMesh, glm::vec3(-0.11f, 0.9f, 0));
    p.legR = limb("legR", legMesh, glm::vec3(0.11f, 0.9f, 0));
    return p;
}

void poseStride(const PassengerParts& p, float phase, float swing) {
    // Angles are set outright, not added, so calls do not build up. At phase 0 the limbs hang
    // straight; at a quarter cycle with swing 25 the left leg is at 25 degrees, the right at -25,
    // the left arm at -20 and the right at 20. A positive angle takes a foot backwards.
    const float s = std::sin(phase);
    auto set = [](engine::SceneObject* o, float degrees) {
        // A missing limb is skipped, so a partly filled struct can be posed.
        if (o) o->setLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
    };
    set(p.legL, swing * s);
    set(p.legR, -swing * s);
    set(p.armL, -swing * 0.8f * s);
    set(p.armR, swing * 0.8f * s);
}

}  // namespace game::content
