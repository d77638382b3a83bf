// The garage's side of a bus: what it costs and how the selection screen rates it. Kept in the
// "game" object of each bus's entry in the vehicle file, beside its physics, so adding a bus is
// one entry there; the number of buses on sale is the number of entries, nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::content {
class JsonValue;
}

namespace game::garage {

struct Bars {  // each 0..1
    float power = 0, torque = 0, handling = 0, brake = 0, speed = 0, capacity = 0;
};

struct GarageBus {
    std::int32_t price = 0;  // cash; the first bus is free (always owned)
    Bars bars;
};

// Reads the "game" object ("price", "bars") of entry `index` of the vehicle file; the first bus
// must cost nothing, since every player owns it.
GarageBus readGarageFields(engine::content::JsonValue& game, std::size_t index);

}  // namespace game::garage
