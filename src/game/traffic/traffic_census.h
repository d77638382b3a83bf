// A count kept over a long run of the traffic, for the soak test and the traffic bench: how long
// cars overlap, which intersections each car gets through, how long cars stand, and red lights
// run. Call beforeFrame() and afterFrame() around every frame.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "traffic/TrafficFlow.h"

namespace game {

class TrafficCensus {
public:
    explicit TrafficCensus(const TrafficFlow& flow);

    void beforeFrame();
    void afterFrame(double frameSeconds);

    struct Figures {
        double longestOverlap = 0.0;      // seconds two cars' bodies overlapped without a break
        int overlapsOverHalfASecond = 0;  // such spells longer than 0.5 s
        int fewestJunctionsPassed = 0;    // by the car that got through the fewest stop lines
        int junctionsPassed = 0;          // by all cars together
        double longestStand = 0.0;        // seconds one car stood without moving
        double longestStandNotForPlayer = 0.0;  // the same, leaving out stands held for the player
        int redLightsRun = 0;             // fronts over a stop line whose red was lit as they went
    };
    Figures figures() const;

private:
    struct Watch {
        glm::vec3 position{0.0f};
        const SignalOnPath* nextLight = nullptr;
        int passed = 0;
        double standing = 0.0;
        bool standForPlayer = false;
    };
    const TrafficFlow& flow_;
    std::vector<Watch> watch_;
    std::vector<char> redBefore_;  // per car: its next light was red before this frame
    std::map<std::pair<size_t, size_t>, double> overlapping_;
    Figures figures_;
};

}  // namespace game
