// The follow camera's step: ease heading and height, stand behind the target, look at it.
#include "presentation/SmoothFollow1.h"

#include <algorithm>
#include <cmath>

#include "cutscene/cutscene.h"
#include "engine/game_time.h"
#include "engine/render/camera.h"
#include "presentation/CameraClearance.h"
#include "presentation/follow_view.h"

namespace game {

void SmoothFollow1::awake() {
    if (!cutscene) cutscene = object().getComponent<engine::cutscene::Cutscene>();
}

void SmoothFollow1::start() { takePicture(); }

void SmoothFollow1::takePicture() {
    if (auto* camera = object().getComponent<engine::render::Camera>()) camera->makeCurrent();
}

void SmoothFollow1::lateUpdate() {
    if (cutscene && cutscene->isPlaying()) {
        standingAside_ = true;
        pulled_ = false;  // the move places the camera; the follow eases on from there
        return;
    }
    if (standingAside_) {
        standingAside_ = false;
        takePicture();
    }
    if (!target) return;
    if (cameraSwitch) {
        cameraSwitch = false;
        // A scene that binds the switch button without a list gets a button that does nothing.
        if (!cameraSwitchView.empty()) {
            ++Switch;
            if (Switch > static_cast<int>(cameraSwitchView.size()) - 1) Switch = 0;
            target = cameraSwitchView[static_cast<size_t>(Switch)];
        }
    }
    const float dt = time().deltaTime;
    const glm::vec3 targetPosition = target->position();
    const float wantedHeading = headingOf(*target) + orbitOffset;
    const float wantedHeight = targetPosition.y + height;

    engine::SceneObject& camera = object();
    float heading = headingOf(camera);
    float cameraHeight = pulled_ ? height_ : camera.position().y;

    // The difference is folded into -180..180 first, so a target turning past the back of the
    // circle is followed the short way round.
    const float turn = std::remainder(wantedHeading - heading, 360.0f);
    heading += turn * std::clamp(rotationDamping * dt, 0.0f, 1.0f);
    cameraHeight += (wantedHeight - cameraHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    const float h = glm::radians(heading);
    glm::vec3 position(targetPosition.x - distance * std::sin(h), cameraHeight, targetPosition.z - distance * std::cos(h));
    if (clearance) {
        height_ = cameraHeight;
        position = clearance->keepInView(*target, position, dt);
        pulled_ = true;
    }
    camera.setPosition(position);

    camera.setRotation(lookRotation(targetPosition - position));
}

}  // namespace game
