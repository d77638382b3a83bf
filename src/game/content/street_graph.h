// The town's streets as geometry and as a graph: centre lines through rounded bends, lanes for
// right-hand traffic, the mouths of the intersections, bays, stop lines, routes and traffic loops.
// Plain glm only, so the autopilot and the traffic can use it in tests without an engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "content/town_description.h"

namespace game::content {

inline constexpr float kLaneWidth = 3.5f;

// Every bay has the same shape: long enough for the longest bus, with a taper at each end to pull
// in and out, cut into the pavement so that traffic passes beside a bus standing in it.
struct BayShape {
    static constexpr float length = 22.0f;  // the straight part a bus stands in
    static constexpr float taper = 8.0f;    // kerb angling back to the street at each end
    static constexpr float width = 3.4f;    // from the lane's edge to the bay's kerb
    static constexpr float span() { return length + 2.0f * taper; }
};

// A volume in a bay's own frame: x across (+ towards the kerb), y up, z along the bay (+ the way
// traffic drives). The four marker volumes of a stop stand where a bus standing straight in the
// bay covers them all, from the shortest bus to the longest, and a bus in the lane or standing
// across the bay cannot: two near the kerb and two near the lane, 5.2 m apart along the bay.
struct BayVolume {
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
};
// In the order of their tags "park1" to "park4": front kerb, front lane side, back kerb, back lane side.
const std::vector<BayVolume>& bayMarkerVolumes();

// A place on a lane and the way it runs.
struct RoadPoint {
    glm::vec3 position{0.0f};
    glm::vec3 heading{0.0f, 0.0f, 1.0f};  // unit, the direction of travel
    int street = -1;
    Travel travel = Travel::Forward;
    int lane = 0;            // 0: the kerb lane
    float distance = 0.0f;   // along the street's centre line from its `from` intersection
};

// Where a bay lies: its middle (the place a bus stands centred), the direction traffic drives past
// it, and the world placement of its frame (see BayVolume).
struct BayPlacement {
    glm::vec3 centre{0.0f};
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
    glm::vec3 kerbward{1.0f, 0.0f, 0.0f};   // across the bay towards its kerb (the heading's right)
    RoadPoint entry;    // on the kerb lane where the taper in begins
    RoadPoint exit;     // on the kerb lane where the taper out ends
    glm::vec3 toWorld(const glm::vec3& local) const { return centre + kerbward * local.x + glm::vec3(0, local.y, 0) + heading * local.z; }
};

// One street leaving an intersection.
struct Arm {
    int street = -1;
    Travel outbound = Travel::Forward;  // the travel that leaves the intersection along it
    glm::vec2 direction{0.0f, 1.0f};    // away from the centre, unit
    float mouth = 10.0f;                // where the street's own road begins, from the centre
    float halfRoad = 3.5f;              // centre line to kerb
    float pavement = 3.0f;
};

// The pavement corner between two neighbouring arms of an intersection. Where they meet at an
// angle the kerb is an arc around `centre`; where they run on in a straight line (the flat side of
// a three-way) there is no corner and the pavement joins straight across.
struct Corner {
    bool rounded = false;
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    std::vector<glm::vec2> kerb;   // from the first arm's mouth round to the next arm's mouth
    glm::vec2 outer{0.0f};         // where the two pavements' back edges meet
    glm::vec2 firstOuter{0.0f}, nextOuter{0.0f};  // the back edges at the two mouths
};

// The stop line of one approach of an intersection (the traffic coming in along one arm).
struct StopLine {
    int intersection = -1;
    int arm = -1;                        // index into the intersection's arms: its light group
    glm::vec3 centre{0.0f};              // on the road, across the approach lanes
    glm::vec3 heading{0.0f, 0.0f, 1.0f}; // the direction of the approaching traffic
    float width = kLaneWidth;            // across the approach lanes
    glm::vec3 pole{0.0f};                // the light's pole, on the approach's kerb-side pavement
};

struct RouteLeg {
    int street = -1;
    Travel travel = Travel::Forward;
};

// A drive from one road point to another: the streets in order and the points to follow, turns
// through the intersections included.
struct Route {
    std::vector<RouteLeg> legs;
    std::vector<glm::vec3> points;
    float length() const;
};

// A traffic route as a closed loop of lane points, its last point joining back to its first.
struct TrafficLoop {
    std::vector<glm::vec3> points;
    // Where the loop comes to a stop line: the point placed on it and the line.
    struct Signal {
        std::size_t point = 0;
        int intersection = -1;
        int arm = -1;
    };
    std::vector<Signal> signals;
};

// Where a drive from one road point can go, turning at intersections as a route does (any arm but
// the one it came in by).
struct Reachable {
    RoadPoint from;
    std::vector<bool> entered;  // by street * 2 + (Backward ? 1 : 0): driven onto from its start
    // True when a drive from `from` comes to `to` on its lane's direction.
    bool reaches(const RoadPoint& to) const;
};

class StreetGraph {
public:
    // The description must have been checked for ids (the loader does that); geometry faults
    // are for the loader to find with the queries below.
    explicit StreetGraph(const TownDescription& town);

    const TownDescription& town() const { return town_; }
    std::size_t streetCount() const { return streets_.size(); }
    std::size_t intersectionCount() const { return nodes_.size(); }

    // --- streets
    // The centre line from `from` to `to`, bends rounded into arcs.
    const std::vector<glm::vec2>& centreLine(int street) const { return streets_.at(street).centre; }
    float length(int street) const { return streets_.at(street).stations.back(); }
    // The street's own road runs between these distances; the intersections' mouths lie beyond.
    float roadStart(int street) const { return streets_.at(street).start; }
    float roadEnd(int street) const { return streets_.at(street).end; }
    // Centre line to kerb: half the median and the lanes of one direction.
    float halfRoad(int street) const;
    // Distances along the centre line of its points, from 0 to the street's length.
    const std::vector<float>& stations(int street) const { return streets_.at(street).stations; }
    // The point `distance` along the centre line, moved `lateral` to its right (seen Forward); on a
    // point of the line the move is mitred, so that lines beside it keep their distance round bends.
    glm::vec2 pointAt(int street, float distance, float lateral = 0.0f) const;
    // The Forward direction of the centre line at `distance`.
    glm::vec2 directionAt(int street, float distance) const;
    // Centre of lane `lane` (0: the kerb lane) of `travel`, from its right-hand side.
    float laneOffset(int street, Travel travel, int lane) const;
    // The lane's centre line in the direction of travel, from mouth to mouth.
    std::vector<glm::vec3> laneLine(int street, Travel travel, int lane) const;
    // The same between two distances along the street (in travel order: `from` before `to` for
    // Forward, after it for Backward).
    std::vector<glm::vec3> laneLine(int street, Travel travel, int lane, float from, float to) const;
    RoadPoint roadPoint(int street, Travel travel, int lane, float distance) const;
    // True when no bend lies between the two distances: the street runs straight there.
    bool straightBetween(int street, float from, float to) const;

    // --- intersections
    // The streets meeting there, counter-clockwise on a map with +x east and +z north, starting
    // from west: the order of the intersection's light groups.
    const std::vector<Arm>& arms(int intersection) const { return nodes_.at(intersection).arms; }
    // The block corner between arm `i` and the next arm counter-clockwise.
    const Corner& corner(int intersection, int i) const { return nodes_.at(intersection).corners.at(i); }
    // The arm of `intersection` that `street` leaves it by, or -1.
    int armOf(int intersection, int street) const;
    // The road surface of the intersection: a star around its centre, corners rounded.
    const std::vector<glm::vec2>& outline(int intersection) const { return nodes_.at(intersection).outline; }
    StopLine stopLine(int intersection, int arm) const;
    // The street that joins two intersections, or -1.
    int streetBetween(int a, int b) const;

    // --- places
    BayPlacement bay(const BaySpot& spot) const;
    // The lane point nearest to `position` (the reset key puts a bus back here), facing the way
    // that lane runs.
    RoadPoint nearestRoadPoint(const glm::vec3& position) const;
    // The shortest drive from one road point to another, on `lane` (0: the kerb lane) between
    // them, turning at intersections; none when `to` cannot be reached.
    std::optional<Route> shortestRoute(const RoadPoint& from, const RoadPoint& to, int lane = 0) const;
    // Every street and direction a drive from `from` can reach: one pass over the graph.
    Reachable reachableFrom(const RoadPoint& from) const;
    // The loop of lane points of a traffic route, on each street's inner lane.
    TrafficLoop trafficLoop(const TrafficRoute& route) const;
    // Where the bus starts and which way it faces.
    RoadPoint spawnPoint() const;

    // The turn through an intersection from the end of one lane into the start of another: points
    // strictly between the two mouths.
    std::vector<glm::vec3> turnPoints(int inStreet, Travel inTravel, int inLane, int outStreet, Travel outTravel,
                                      int outLane) const;

    // The town's extent, streets and pavements included, without the edge margin.
    glm::vec2 boundsMin() const { return min_; }
    glm::vec2 boundsMax() const { return max_; }

private:
    struct StreetGeom {
        std::vector<glm::vec2> centre;
        std::vector<float> stations;   // distance along at each point of `centre`
        std::vector<bool> bent;        // the point lies on a rounded bend
        float start = 0.0f, end = 0.0f;
    };
    struct Node {
        std::vector<Arm> arms;
        std::vector<Corner> corners;
        std::vector<glm::vec2> outline;
    };
    // The constructor's passes.
    void addArms();
    static void placeMouths(std::vector<Arm>& arms);
    static void shapeCorners(Node& node, const glm::vec2& centre);
    void roundCentreLine(int street);
    void measureExtent();
    // A street's line as written: its start, its bends, its end.
    std::vector<glm::vec2> rawLine(const Street& s) const;

    std::size_t segmentAt(const StreetGeom& s, float distance) const;
    float stationOf(int street, Travel travel, float distanceFromStart) const;
    int laneCount(int street) const;

    TownDescription town_;
    std::unordered_map<std::uint64_t, int> streetOfPair_;  // see streetBetween
    std::vector<StreetGeom> streets_;
    std::vector<Node> nodes_;
    glm::vec2 min_{0.0f}, max_{0.0f};
};

}  // namespace game::content
