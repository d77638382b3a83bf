// The full-screen fade overlay: plays its fade animation once when the bus is handed over.
// The scene's one instance is reached through CameraFading::instance.
#pragma once

#include "engine/component.h"

namespace engine::animation {
class Animator;
}

namespace game {

class CameraFading : public engine::Component {
public:
    static CameraFading* instance;  // replaced by each play scene when it starts
    engine::animation::Animator* animator = nullptr;

    void Camerafade(float speed);

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Routine fade(float speed);
};

}  // namespace game
