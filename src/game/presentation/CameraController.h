// Chooses which of the bus's camera anchors ("campos") the follow camera follows, and at what
// distance and height: the default view, the camera button's cycle and the closing view.
#pragma once

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class SmoothFollow1;

class CameraController : public engine::Component {
public:
    // How fast the closing view turns, degrees per second of game time.
    static constexpr float kClosingTurnRate = 35.0f;

    // The view from straight above the bus that the camera button also steps to, for parking:
    // the anchor's index in "campos" (none: -1), and how far behind and above it the camera stands.
    static constexpr float kOverheadDistance = 1.0f;
    static constexpr float kOverheadHeight = 22.0f;
    int overheadAnchor = -1;

    SmoothFollow1* smooth = nullptr;
    int camnum = 0;
    engine::Handle<engine::SceneObject> campositions;  // the current vehicle's "campos"
    bool rotatecam = false;

    void SetDefaultCam(engine::SceneObject& vehicle);
    void RotateCam(engine::SceneObject& vehicle);
    void CamBtnClick();
    void cambtnpressed(engine::SceneObject& button);
    void cambtnUnpressed(engine::SceneObject& button);

protected:
    void start() override;
    void update() override;

private:
    void follow(size_t anchor, float distance, float height);
};

}  // namespace game
