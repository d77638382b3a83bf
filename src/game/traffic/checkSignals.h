// A traffic car's watch on one light group, for a scene to bind to a point before a light: while
// the red lamp is lit it keeps the one flag all cars share raised. Nothing reads the flag; how cars
// really hold at lights is TrafficFlow's business.
#pragma once

#include "engine/component.h"

namespace game {

class checkSignals : public engine::Component {
public:
    static inline bool StopAtSignal = false;

    // Looks at `group` (its child 0 is the red lamp): if it is red, raises StopAtSignal and looks
    // again every 0.5 s of game time until it is not, then lowers the flag.
    void CheckSig(engine::SceneObject& group);

protected:
    void start() override { StopAtSignal = false; }

private:
    engine::Routine watch(engine::SceneObject& group);
};

}  // namespace game
