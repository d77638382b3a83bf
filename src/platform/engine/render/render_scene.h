// What one frame draws, gathered from the shown objects of the active scene and the persistent
// objects: the camera, the main light, the environment and every mesh. Renderers (GL or none)
// all start from this, so a headless run sees the same scene as a window.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

namespace engine {
class Engine;
}

namespace engine::render {

class Camera;
class Light;

struct DrawItem {
    const Mesh* mesh = nullptr;   // kept alive by its MeshRenderer for the frame
    const Mesh* farMesh = nullptr;  // optional: far away and in the shadow
    float farDistance = 0.0f;
    bool farMeshCastsShadow = true;
    glm::mat4 world{1.0f};
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    glm::vec3 center{0.0f};       // world bounding sphere
    float radius = 0.0f;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 600.0f;
    float aspect = 1.0f;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct SunView {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    bool shadows = false;
    float shadowStrength = 0.0f;
    float shadowDistance = 70.0f;
};

struct FrameScene {
    std::optional<CameraView> camera;  // none: nothing 3-D is drawn, only the UI
    std::optional<SunView> sun;        // none: ambient light only
    Environment environment;
    std::vector<DrawItem> items;

    void clear();
};

// Fills `out` for a picture of the given aspect (width / height).
void collectScene(Engine& engine, float aspect, FrameScene& out);

// The camera a frame is drawn through: the current one (Camera::makeCurrent), else the first shown
// camera that is switched on, in scene order; null when none.
Camera* mainCamera(Engine& engine);
// The first shown light that is switched on, in scene order; null when none.
Light* mainLight(Engine& engine);

}  // namespace engine::render
