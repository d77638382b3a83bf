// The camera anchors' views: which anchor the follow camera takes, at which distance and height,
// and the closing view's turn.
#include "presentation/CameraController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/scene_names.h"
#include "engine/game_time.h"
#include "engine/wiring.h"
#include "presentation/SmoothFollow1.h"

namespace game {

void CameraController::follow(size_t anchor, float distance, float height) {
    smooth->distance = distance;
    smooth->height = height;
    smooth->target = &campositions->child(anchor);
}

void CameraController::SetDefaultCam(engine::SceneObject& vehicle) {
    campositions = engine::Handle<engine::SceneObject>(vehicle.findChild(names::child::cameraAnchors));
    follow(0, 8.0f, 3.0f);
}

void CameraController::RotateCam(engine::SceneObject& vehicle) {
    campositions = engine::Handle<engine::SceneObject>(vehicle.findChild(names::child::cameraAnchors));
    follow(4, 10.0f, 3.0f);
    rotatecam = true;
}

void CameraController::CamBtnClick() {
    const int anchors = static_cast<int>(campositions->childCount());
    if (camnum < anchors - 1)
        ++camnum;
    else
        camnum = 0;
    if (camnum == 1)
        follow(1, 1.0f, 0.2f);
    else if (camnum == overheadAnchor)
        follow(static_cast<size_t>(camnum), kOverheadDistance, kOverheadHeight);
    else
        follow(static_cast<size_t>(camnum), 8.0f, 3.0f);
}

void CameraController::cambtnpressed(engine::SceneObject& button) { button.setLocalScale(glm::vec3(0.8f)); }

void CameraController::cambtnUnpressed(engine::SceneObject& button) { button.setLocalScale(glm::vec3(1.0f)); }

void CameraController::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(smooth)});
}

void CameraController::update() {
    if (!rotatecam || !campositions) return;
    const float turn = kClosingTurnRate * time().deltaTime;
    // Anchor 0 turns on the spot: whoever follows it sees the bus from a wheeling angle.
    engine::SceneObject& anchor0 = campositions->child(0);
    anchor0.setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * anchor0.rotation());
    // The closing view follows anchor 4, which does not turn; winding the follow camera's heading
    // on at the same rate makes it circle the bus, so the last stop ends on a view all around it.
    smooth->orbitOffset = std::remainder(smooth->orbitOffset + turn, 360.0f);
}

}  // namespace game
