// The sandbox's camera: behind and above a target, easing its heading and height so that turns
// and bumps do not shake the picture, and looking at the target.
#pragma once

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class ChaseCamera : public engine::Component {
public:
    ChaseCamera(engine::SceneObject& target, float distance, float height)
        : target_(target), distance_(distance), height_(height) {}

protected:
    void start() override;
    void lateUpdate() override;

private:
    void place();

    engine::SceneObject& target_;
    float distance_, height_;
    float heading_ = 0.0f, y_ = 0.0f;
};

}  // namespace game
