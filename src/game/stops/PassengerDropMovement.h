// A rider leaving the bus at the final stop: faces the stop's drop point and walks to it at a
// fixed step a frame.
#pragma once

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class PassengerDropMovement : public engine::Component {
public:
    static constexpr float kStepPerFrame = 0.06f;
    engine::SceneObject* lastparking = nullptr;  // the final stop; its zone knows the drop point

protected:
    void start() override;
    void update() override;
};

}  // namespace game
