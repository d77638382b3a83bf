// Plans the autopilot's drives over the street graph: from where the bus stands to a stop's bay
// (along the kerb lane, then over into the bay, standing straight where all four markers are
// covered), and cruising from junction to junction in free mode.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "autopilot/drive_path.h"
#include "content/street_graph.h"

namespace engine::vehicle {
struct VehicleDescription;
}

namespace game::autopilot {

// The bus as the planner needs it: where its rear axle stands (what pure pursuit steers) and how
// long it is.
struct BusGeometry {
    float length = 12.0f;
    float width = 2.5f;
    float rearAxle = -2.6f;   // along the bus from its middle: the fixed axles' middle
    float wheelbase = 6.5f;   // from there to the steered axle
    float maxSteerDegrees = 38.0f;
    float highSpeedSteerDegrees = 9.0f;
    float steerFadeSpeed = 19.4f;  // m/s
    static BusGeometry of(const engine::vehicle::VehicleDescription& d);
    // Where along a bay the bus's middle stands when served: forward of the bay's middle by as
    // much as keeps a margin inside the stretch where it covers all four markers, so that a long
    // bus has room behind it to come straight.
    float standInBay() const;
    // The bus's steering as the speed plan needs it.
    void applyTo(SpeedLimits& limits) const;
    // The radius the drive turns at junctions: what the wheels manage at the pace it is taken.
    float turnRadius() const;
    // The kerb lane's turn at a junction, about what the Bezier turns of the street graph give.
    static constexpr float kLaneTurnRadius = 8.7f;
};

struct Pose {
    glm::vec3 position{0.0f};  // the bus's middle, on the ground
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

// A stop line the drive comes to, where the junction's lights say whether to go on.
struct SignalAhead {
    int intersection = -1;
    int arm = -1;             // the light group of this approach
    float along = 0.0f;       // distance along the drive's path
};

// A drive of the bus's middle; the stop (if any) is where its middle stands.
struct Plan {
    DrivePath path;
    float routeLength = 0.0f;  // over the streets, for choosing the nearest stop
    std::vector<SignalAhead> signals;  // in the order they come
};

class RoutePlanner {
public:
    RoutePlanner(const content::StreetGraph& graph, BusGeometry bus, SpeedLimits limits = {});

    // Into the bay and standing in it; none when the bay cannot be reached from here.
    std::optional<Plan> toBay(const Pose& from, const content::BayPlacement& bay) const;
    // Along the streets to the far end of a street picked by `pick` (free mode); never none on a
    // connected town.
    std::optional<Plan> cruise(const Pose& from, std::uint32_t pick) const;

    const BusGeometry& bus() const { return bus_; }

private:
    // The kerb-lane point the drive starts from: a little ahead of the bus, on the lane that runs
    // its way.
    content::RoadPoint startPoint(const Pose& from) const;
    std::vector<glm::vec3> leadIn(const Pose& from, const content::RoadPoint& start) const;
    // The stop lines of the route's junctions, placed on the finished path.
    std::vector<SignalAhead> signalsOf(const content::Route& route, const DrivePath& path) const;
    // Over from the kerb lane towards the kerb along the last street: `amount` metres, starting
    // at distance `start` along the street and complete `length` metres on; the drive goes on to
    // distance `end`.
    struct PullIn {
        float start = 0.0f, length = 0.0f, amount = 0.0f, end = 0.0f;
    };
    // The route's lanes joined by turns the bus can follow.
    std::vector<glm::vec3> drivePoints(const content::Route& route, const content::RoadPoint& from,
                                       const content::RoadPoint& to, const PullIn* pullIn = nullptr) const;

    const content::StreetGraph& graph_;
    BusGeometry bus_;
    SpeedLimits limits_;
};

}  // namespace game::autopilot
