// The garage stand's turn.
#include "frontend/Turntable.h"

#include <cmath>

#include "engine/game_time.h"
#include "engine/scene_object.h"

namespace game {

// Turns the object about Y by elapsed time, wrapping the angle within 360 degrees to keep float
// precision.
void Turntable::update() {
    angle_ = std::fmod(angle_ + degreesPerSecond * time().deltaTime, 360.0f);
    object().setLocalEulerDegrees({0.0f, angle_, 0.0f});
}

}  // namespace game
