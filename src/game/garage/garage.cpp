/*
 * Turns one bus's "game" object into a price and six ratings, giving each number its allowed range
 * as it is read.
 */
#include "garage/garage.h"

#include "engine/content/json_value.h"

namespace game::garage {

GarageBus readGarageFields(engine::content::JsonValue& v, std::size_t index) {
    GarageBus bus;
    // The upper limit of 100,000,000 fits in 32 bits, so the cast loses nothing.
    bus.price = static_cast<std::int32_t>(v.integer("price", 0, 100000000));
    if (index == 0 && bus.price != 0) v.at("price").fail("the first vehicle is always owned: its price must be 0");
    engine::content::JsonValue bars = v.object("bars");
    bus.bars.power = static_cast<float>(bars.number("power", 0, 1));
    bus.bars.torque = static_cast<float>(bars.number("torque", 0, 1));
    bus.bars.handling = static_cast<float>(bars.number("handling", 0, 1));
    bus.bars.brake = static_cast<float>(bars.number("brake", 0, 1));
    bus.bars.speed = static_cast<float>(bars.number("speed", 0, 1));
    bus.bars.capacity = static_cast<float>(bars.number("capacity", 0, 1));
    // Both unknown-key checks wait until every field has been read.
    bars.rejectUnknown();
    v.rejectUnknown();
    return bus;
}

}  // namespace game::garage
