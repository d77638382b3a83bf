// The follow camera: stays `distance` behind and `height` above its target, easing its heading and
// height towards the target's by the frame time, and looks at it.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine::cutscene {
class Cutscene;
}

namespace game {

class CameraClearance;

class SmoothFollow1 : public engine::Component {
public:
    engine::SceneObject* target = nullptr;
    float distance = 15.0f;
    float height = 5.0f;
    float heightDamping = 3.0f;
    float rotationDamping = 3.0f;
    bool cameraSwitch = false;
    std::vector<engine::SceneObject*> cameraSwitchView;
    int Switch = 0;
    // Degrees added to the target's heading before the camera eases towards it. Zero keeps the
    // camera behind the target; the closing view winds it on so the camera circles the bus.
    float orbitOffset = 0.0f;
    // A camera move that has the camera while it plays (the opening flight): the follow camera
    // stands aside until it is over. The one on the camera's own object unless the scene gives one.
    engine::cutscene::Cutscene* cutscene = nullptr;
    // Pulls the camera in front of what stands between it and the target; none: never pulled in.
    CameraClearance* clearance = nullptr;

    void CamBtn() { cameraSwitch = true; }

protected:
    void awake() override;
    // The follow camera takes the picture when the scene starts and again when a camera move it
    // stood aside for is over.
    void start() override;
    void lateUpdate() override;

private:
    void takePicture();
    bool standingAside_ = false;
    // The eased height before any pull-in: a camera pulled in lower must not ease from there.
    float height_ = 0.0f;
    bool pulled_ = false;
};

}  // namespace game
