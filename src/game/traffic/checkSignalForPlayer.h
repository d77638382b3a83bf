// The bus's red-light probe: two rays straight ahead find the stop line of a light group and
// report to the debug log what its lamps show, once per sighting. It changes nothing in play.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/physics/physics_world.h"

namespace game {

class checkSignalForPlayer : public engine::Component {
public:
    std::optional<engine::RaycastHit> hit;  // filled by each ray in turn
    float distance = 0.0f;                  // reach of the far probe; 0 never hits
    float distance1 = 0.0f;                 // reach of the near probe
    bool detctSignal = false;               // the far probe has reported the line it sees
    bool detctSignal1 = false;              // the near probe has reported the line it sees

protected:
    void update() override;

private:
    void farProbe();
    void nearProbe();
    bool cast(float reach);
};

}  // namespace game
