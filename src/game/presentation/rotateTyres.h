// A traffic car's wheel turning while the car's path speed is above 0: a fixed turn per frame,
// so a car held at path speed 0 stands on still wheels whatever it is pushed to.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine::waypoints {
class PathMover;
}

namespace game {

class rotateTyres : public engine::Component {
public:
    float speed = 50.0f;  // degrees per frame

protected:
    void start() override;
    void update() override;

private:
    // The car's mover, found once: a wheel stays on its car.
    engine::Handle<engine::waypoints::PathMover> mover_;
};

}  // namespace game
