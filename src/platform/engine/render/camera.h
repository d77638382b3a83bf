// Camera: a perspective view from its object along the object's forward axis (+Z), +Y up and +X to
// the right of the picture. The renderer draws through the current camera (see makeCurrent).
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {
class Engine;
}

namespace engine::render {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 600.0f;
    glm::vec4 clearColor{0.55f, 0.72f, 0.9f, 1.0f};  // behind the sky, seen only where there is none

    // World to view: the object's placement without its scale, inverted.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // A world point in pixels of a picture of `size` (origin bottom left), z the view depth;
    // z < 0 means the point is behind the camera.
    glm::vec3 worldToScreen(const glm::vec3& world, glm::vec2 size) const;

    // The renderer draws through the camera made current last, while it is shown and switched on;
    // when there is none, through the first shown camera that is on. Views that compete for the
    // picture (a follow camera, a cutscene, a closing orbit) each make theirs current on taking over.
    void makeCurrent();
    bool isCurrent() const;
    // The camera made current, while it is still there, shown and on; null otherwise.
    static Camera* current(Engine& engine);
};

}  // namespace engine::render
