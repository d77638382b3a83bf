// Camera matrices. The world is left-handed (+X right, +Y up, +Z forward), so the view and the
// projection are the left-handed ones.
#include "engine/render/camera.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/engine_system.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

namespace engine::render {
namespace {
// The engine's choice of camera; a handle, so a destroyed camera simply stops being current.
struct CurrentCamera : EngineSystem {
    Handle<Camera> camera;
};

CurrentCamera& currentOf(Engine& engine) {
    if (auto* c = engine.findSystem<CurrentCamera>()) return *c;
    return static_cast<CurrentCamera&>(engine.adoptSystem(std::make_unique<CurrentCamera>()));
}
}  // namespace

void Camera::makeCurrent() { currentOf(engine()).camera = Handle<Camera>(this); }

bool Camera::isCurrent() const {
    const auto* c = engine().findSystem<CurrentCamera>();
    return c && c->camera.get() == this;
}

Camera* Camera::current(Engine& engine) {
    const auto* c = engine.findSystem<CurrentCamera>();
    Camera* cam = c ? c->camera.get() : nullptr;
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

glm::mat4 Camera::viewMatrix() const {
    const SceneObject& o = object();
    const glm::vec3 eye = o.position();
    return glm::lookAtLH(eye, eye + o.forward(), o.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world, glm::vec2 size) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(size.y > 0 ? size.x / size.y : 1.0f) * view;
    if (clip.w == 0.0f) return glm::vec3(0.0f, 0.0f, view.z);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec3((ndc * 0.5f + 0.5f) * size, view.z);
}

}  // namespace engine::render
