// The speedometer of the player's bus: turns the needle one degree clockwise per km/h and shows the
// whole km/h. It sits on the bus beside its rigid body and runs every frame, paused or not.
#pragma once

#include "engine/component.h"

namespace engine {
class RigidBody;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SpeedoMeterWorking : public engine::Component {
public:
    engine::ui::Image* needleSprite = nullptr;
    float kph = 0.0f;
    engine::ui::Text* sppedText = nullptr;
    int speed = 0;
    // The body whose speed is shown; the one on this object unless the scene gives another.
    engine::RigidBody* body = nullptr;

protected:
    void start() override;
    void awake() override;
    void update() override;
};

}  // namespace game
