// The on-screen steering wheel: a drag turns it (clockwise positive, limited to the maximum angle),
// a released wheel springs back, and its angle is offered as a steering value from -1 to +1.
#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ui/pointer.h"

namespace engine::ui {
class Graphic;
class RectTransform;
}

namespace game {

class SteeringWheel : public engine::Component {
public:
    engine::ui::Graphic* UI_Element = nullptr;
    engine::ui::RectTransform* rectT = nullptr;
    glm::vec2 centerPoint{0.0f};
    float maximumSteeringAngle = 50.0f;
    float wheelReleasedSpeed = 200.0f;
    float wheelAngle = 0.0f;
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;

    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }
    void PressEvent(const engine::ui::PointerEventData& data);
    void DragEvent(const engine::ui::PointerEventData& data);
    void ReleaseEvent(const engine::ui::PointerEventData& data);

    // Degrees (0 to 180) between the screen's up direction and `position` seen from the centre;
    // 0 exactly on the centre.
    float TouchAngle(glm::vec2 position) const;

protected:
    void start() override;
    void update() override;

private:
    // The wheel's centre on the screen, from its layout; `centreScreen_` is the window it was read in.
    void findCentre();
    glm::ivec2 centreScreen_{0};
};

}  // namespace game
