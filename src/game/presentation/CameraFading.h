// The full-screen fade overlay: plays its fade animation once when the bus is handed over.
// The scene's one instance is reached through CameraFading::instance.
#pragma once

#include "engine/component.h"

namespace engine {
class Animator;
}

namespace game {

class CameraFading : public engine::Component {
public:
    static CameraFading* instance;  // replaced by each play scene when it starts
    engine::Animator* animator = nullptr;

    void Camerafade(float speed);

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
