// Gathers a frame's camera, light, environment and meshes in one walk over the shown objects,
// composing placements on the way down instead of asking every object for its world matrix.
#include "engine/render/render_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"

namespace engine::render {
namespace {

// Flattens the object tree into the plain lists and values a renderer needs for one frame.
// collectScene() clears the output, then Walker goes depth first through the scene root and the
// persistent root, adding a DrawItem per usable mesh and remembering the first camera, light and
// settings it meets. Those are turned into views once the walk is over. mainCamera() and
// mainLight() answer the same choice without gathering meshes, so their search order has to match
// the walk's.
struct Walker {
    FrameScene& out;
    Camera* camera = nullptr;
    Light* light = nullptr;
    const RenderSettings* settings = nullptr;

    void visit(SceneObject& o, const glm::mat4& parentWorld) {
        // Returning here leaves out the children as well, as nothing below a hidden object is
        // shown.
        if (!o.activeInHierarchy()) return;
        const glm::mat4 world = parentWorld * o.localMatrix();
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
                // Meshes built without their vertices have no indices either, so they add no item.
                if (!r->mesh || r->mesh->indices.empty()) continue;
                DrawItem item;
                item.mesh = r->mesh.get();
                if (r->farMesh && !r->farMesh->indices.empty()) {
                    item.farMesh = r->farMesh.get();
                    item.farDistance = r->farDistance;
                    item.farMeshCastsShadow = r->farMeshCastsShadow;
                }
                item.world = world;
                item.material = r->material;
                item.castShadows = r->castShadows;
                item.receiveShadows = r->receiveShadows;
                const Bounds& b = r->mesh->bounds();
                item.center = glm::vec3(world * glm::vec4(b.center(), 1.0f));
                // The longest axis scale keeps the sphere around the whole mesh under uneven
                // scale. A 2 x 2 x 2 box has radius 1.73; scaled by (1, 3, 1) it gets 5.20.
                const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                              glm::length(glm::vec3(world[2]))});
                item.radius = b.radius() * scale;
                out.items.push_back(item);
            } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
                if (!camera) camera = cam;
            } else if (auto* l = dynamic_cast<Light*>(c.get())) {
                if (!light) light = l;
            } else if (auto* s = dynamic_cast<RenderSettings*>(c.get())) {
                if (!settings) settings = s;
            }
        }
        for (size_t i = 0; i < o.childCount(); ++i) visit(o.child(i), world);
    }
};

// Visits objects in the same order as Walker, parent before children, but stops at the first
// match.
template <class T>
T* firstOn(SceneObject& root) {
    T* found = nullptr;
    auto walk = [&](auto& self, SceneObject& o) -> void {
        if (found || !o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) {
                found = t;
                return;
            }
        for (size_t i = 0; i < o.childCount() && !found; ++i) self(self, o.child(i));
    };
    walk(walk, root);
    return found;
}

}  // namespace

void FrameScene::clear() {
    camera.reset();
    sun.reset();
    environment = Environment{};
    // The vector keeps its capacity, so a FrameScene reused from frame to frame need not allocate
    // again for a similar number of items.
    items.clear();
}

void collectScene(Engine& engine, float aspect, FrameScene& out) {
    out.clear();
    Walker w{out};
    // The scene root comes first, so its camera, light and settings win over persistent ones. The
    // walk starts at the roots' children with an identity matrix, because a root's own placement
    // does not count.
    for (SceneObject* root : {&engine.sceneRoot(), &engine.persistentRoot()})
        for (size_t i = 0; i < root->childCount(); ++i) w.visit(root->child(i), glm::mat4(1.0f));
    if (w.settings) out.environment = w.settings->environment;
    // A current camera replaces whichever one the walk met first.
    if (Camera* current = Camera::current(engine)) w.camera = current;
    if (w.camera) {
        CameraView v;
        v.view = w.camera->viewMatrix();
        v.projection = w.camera->projectionMatrix(aspect);
        v.position = w.camera->object().position();
        v.forward = glm::normalize(w.camera->object().forward());
        v.fieldOfView = w.camera->fieldOfView;
        v.nearClip = w.camera->nearClip;
        v.farClip = w.camera->farClip;
        v.aspect = aspect;
        v.clearColor = w.camera->clearColor;
        out.camera = v;
    }
    if (w.light) {
        SunView s;
        s.direction = w.light->direction();
        s.color = w.light->color;
        s.intensity = w.light->intensity;
        s.shadows = w.light->castsShadows();
        // The component's field is public and unchecked, so the range is enforced here: 1.5
        // becomes 1.
        s.shadowStrength = std::clamp(w.light->shadowStrength, 0.0f, 1.0f);
        s.shadowDistance = w.light->shadowDistance;
        out.sun = s;
    }
}

Camera* mainCamera(Engine& engine) {
    if (auto* c = Camera::current(engine)) return c;
    if (auto* c = firstOn<Camera>(engine.sceneRoot())) return c;
    return firstOn<Camera>(engine.persistentRoot());
}

Light* mainLight(Engine& engine) {
    if (auto* l = firstOn<Light>(engine.sceneRoot())) return l;
    return firstOn<Light>(engine.persistentRoot());
}

}  // namespace engine::render
