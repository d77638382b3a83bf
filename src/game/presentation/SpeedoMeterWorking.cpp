// The speedometer's step: the length of the body's velocity, in km/h, on the needle and the number.
#include "presentation/SpeedoMeterWorking.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/wiring.h"

namespace game {

void SpeedoMeterWorking::awake() {
    if (!body) body = object().getComponent<engine::RigidBody>();
}

void SpeedoMeterWorking::start() {
    engine::requireWired(*this, {BUSGAME_WIRED(needleSprite), BUSGAME_WIRED(sppedText), BUSGAME_WIRED(body)});
}

void SpeedoMeterWorking::update() {
    // Only the length counts: backing up at 10 m/s reads the same as driving forward at it.
    kph = glm::length(body->velocity()) * 3.6f;
    needleSprite->object().setLocalEulerDegrees({0.0f, 0.0f, -kph});
    speed = static_cast<int>(kph);  // towards zero: 47.9 reads 47
    sppedText->setText(std::to_string(speed));
}

}  // namespace game
