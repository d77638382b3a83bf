// The sandbox's moving parts and readout: the front wheels steer as the controller steers, the
// brake lights show while braking, a text shows the speed, and G switches the sun's shadows.
#pragma once

#include "engine/component.h"
#include "engine/input.h"
#include "engine/scene_object.h"

namespace engine::vehicle {
class VehicleController;
}
namespace engine::ui {
class Text;
}
namespace game::content {
class WheelAnimator;
}

namespace game {

class SandboxDashboard : public engine::Component {
public:
    static constexpr engine::Key kShadowKey = engine::Key::G;

    SandboxDashboard(engine::vehicle::VehicleController& car, content::WheelAnimator& wheels,
                     engine::SceneObject& backlights, engine::ui::Text& speed, engine::ui::Text& help)
        : car_(car), wheels_(wheels), backlights_(backlights), speed_(speed), help_(help) {}

protected:
    void start() override;
    void update() override;

private:
    void setShadows(bool on);
    void showHelp();

    engine::vehicle::VehicleController& car_;
    content::WheelAnimator& wheels_;
    engine::SceneObject& backlights_;
    engine::ui::Text& speed_;
    engine::ui::Text& help_;
    bool shadowsOn_ = true;
};

}  // namespace game
