// An intersection's traffic lights: its light groups (direct children of its object, each with its
// red, yellow and green lamp as children 0 to 2) run through a fixed cycle of phases for ever.
#pragma once

#include <cstdint>

#include "engine/component.h"

namespace game {

class ChowkSignalManager : public engine::Component {
public:
    std::int32_t signalChowkType = 3;  // 3: the three-way cycle; anything else the four-way one
    float greenLightDelay = 0.0f;      // seconds: the phases where group 0 or 2 has green
    float YellowLightDelay = 0.0f;     // seconds: every change-over phase
    float RedLightDelay = 0.0f;        // seconds: the phases where group 1 or 3 has green

    // Which lamp of a group a phase lights.
    enum class Lamp : std::uint8_t { Red = 0, Yellow = 1, Green = 2 };
    enum class Hold : std::uint8_t { Green, Yellow, Red };  // which of the three delays a phase lasts
    struct Phase {
        Lamp groups[4];
        Hold hold;
    };
    static constexpr Phase kThreeWay[6] = {
        {{Lamp::Green, Lamp::Red, Lamp::Red, Lamp::Red}, Hold::Green},
        {{Lamp::Yellow, Lamp::Yellow, Lamp::Red, Lamp::Red}, Hold::Yellow},
        {{Lamp::Red, Lamp::Green, Lamp::Red, Lamp::Red}, Hold::Red},
        {{Lamp::Red, Lamp::Yellow, Lamp::Yellow, Lamp::Red}, Hold::Yellow},
        {{Lamp::Red, Lamp::Red, Lamp::Green, Lamp::Red}, Hold::Green},
        {{Lamp::Yellow, Lamp::Red, Lamp::Yellow, Lamp::Red}, Hold::Yellow},
    };
    static constexpr Phase kFourWay[8] = {
        {{Lamp::Green, Lamp::Red, Lamp::Red, Lamp::Red}, Hold::Green},
        {{Lamp::Yellow, Lamp::Yellow, Lamp::Red, Lamp::Red}, Hold::Yellow},
        {{Lamp::Red, Lamp::Green, Lamp::Red, Lamp::Red}, Hold::Red},
        {{Lamp::Red, Lamp::Yellow, Lamp::Yellow, Lamp::Red}, Hold::Yellow},
        {{Lamp::Red, Lamp::Red, Lamp::Green, Lamp::Red}, Hold::Green},
        {{Lamp::Red, Lamp::Red, Lamp::Yellow, Lamp::Yellow}, Hold::Yellow},
        {{Lamp::Red, Lamp::Red, Lamp::Red, Lamp::Green}, Hold::Red},
        {{Lamp::Yellow, Lamp::Red, Lamp::Red, Lamp::Yellow}, Hold::Yellow},
    };

    // Seconds of one whole cycle with the current type and delays.
    float cycleLength() const;

protected:
    void start() override;

private:
    engine::Routine cycle();
    void apply(const Phase& phase, int groupCount);
    float holdTime(Hold hold) const;
};

}  // namespace game
