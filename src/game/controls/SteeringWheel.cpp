// The on-screen steering wheel: drags on its image turn it, a released wheel runs back to the
// centre, and the angle reads as a steering value for the input adapter.
#include "controls/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_relay.h"
#include "engine/ui/rect_transform.h"
#include "engine/wiring.h"

namespace game {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// A finger this close to the centre has no clear direction, so it does not turn the wheel.
constexpr float kDeadZonePixels = 20.0f;
}  // namespace

float SteeringWheel::TouchAngle(glm::vec2 position) const {
    const glm::vec2 up(0.0f, 1.0f);
    const glm::vec2 fromCentre = position - centerPoint;
    const float lengths = glm::length(fromCentre) * glm::length(up);
    if (lengths < 1e-15f) return 0.0f;
    const float cosine = std::clamp(glm::dot(up, fromCentre) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * kDegreesPerRadian;
}

void SteeringWheel::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(UI_Element)});
    rectT = UI_Element->object().getComponent<engine::ui::RectTransform>();
    engine::SceneObject& image = UI_Element->object();
    auto* relay = image.getComponent<engine::ui::PointerEventRelay>();
    if (!relay) relay = &image.addComponent<engine::ui::PointerEventRelay>();
    listen(relay->onPointerDown, [this](const engine::ui::PointerEventData& e) { PressEvent(e); });
    listen(relay->onDrag, [this](const engine::ui::PointerEventData& e) { DragEvent(e); });
    listen(relay->onPointerUp, [this](const engine::ui::PointerEventData& e) { ReleaseEvent(e); });
    findCentre();
}

void SteeringWheel::findCentre() {
    // Opposite corners: their middle is the centre whatever the wheel's turn.
    const auto corners = rectT->worldCorners();
    centerPoint = (corners[0] + corners[2]) * 0.5f;
    centreScreen_ = input().screenSize;
}

void SteeringWheel::PressEvent(const engine::ui::PointerEventData& data) {
    // Read again at every touch: a resized window or a full-screen switch moves the wheel.
    findCentre();
    wheelBeingHeld = true;
    wheelPrevAngle = TouchAngle(data.position);
}

void SteeringWheel::DragEvent(const engine::ui::PointerEventData& data) {
    const float angle = TouchAngle(data.position);
    if (glm::distance(data.position, centerPoint) > kDeadZonePixels) {
        // The touch angle grows clockwise on the right half and shrinks clockwise on the left,
        // so the side decides the sign and clockwise is positive on both.
        if (data.position.x > centerPoint.x)
            wheelAngle += angle - wheelPrevAngle;
        else
            wheelAngle -= angle - wheelPrevAngle;
    }
    // Clamped at once, so turning back from the stop moves the wheel with no dead travel.
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = angle;
}

void SteeringWheel::ReleaseEvent(const engine::ui::PointerEventData& data) {
    DragEvent(data);
    wheelBeingHeld = false;
}

void SteeringWheel::update() {
    if (input().screenSize != centreScreen_) findCentre();
    if (!wheelBeingHeld && wheelAngle != 0.0f) {
        const float step = wheelReleasedSpeed * time().deltaTime;
        if (step >= std::abs(wheelAngle))
            wheelAngle = 0.0f;
        else
            wheelAngle -= std::copysign(step, wheelAngle);
    }
    // Positive is clockwise on the screen: a negative turn about the axis out of it.
    rectT->object().setLocalEulerDegrees({0.0f, 0.0f, -wheelAngle});
}

}  // namespace game
