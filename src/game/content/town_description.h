// The town as data/town.json describes it: intersections, the streets between them, the stop-zone
// pool, the final stop at the school, parks, traffic routes and where the bus starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game::content {

// Positions on the ground are (x, z) in metres; y is up and the ground is at y = 0.

// The most ordinary stops a career level asks for: the pool must hold at least this many zones.
inline constexpr int kLargestStopCount = 6;

enum class IntersectionKind : std::uint8_t { ThreeWay, FourWay };
inline int armCount(IntersectionKind k) { return k == IntersectionKind::ThreeWay ? 3 : 4; }

// Hold times of an intersection's light cycle, in seconds, named as the signal controller uses
// them: `red` is the green time of the second and fourth light groups.
struct LightHoldTimes {
    float green = 10.0f;   // greenLightDelay
    float yellow = 2.0f;   // YellowLightDelay
    float red = 8.0f;      // RedLightDelay
};

struct Intersection {
    std::string id;
    glm::vec2 position{0.0f};
    IntersectionKind kind = IntersectionKind::FourWay;
    LightHoldTimes lights;
};

// Along a street from its `from` intersection to its `to` intersection, or back.
enum class Travel : std::uint8_t { Forward, Backward };
// A side of a street as seen travelling Forward. Traffic keeps right, so the right side is the
// kerb of Forward traffic and the left side the kerb of Backward traffic.
enum class StreetSide : std::uint8_t { Right, Left };
inline Travel travelAlongside(StreetSide s) { return s == StreetSide::Right ? Travel::Forward : Travel::Backward; }

struct Street {
    std::string id;
    int from = -1, to = -1;           // intersection indices
    std::vector<glm::vec2> bends;     // points the centre line turns at, in order from `from`
    int lanesPerDirection = 1;
    float pavementWidth = 3.0f;       // on each side, from the kerb
    float median = 0.0f;              // a planted strip between the directions (a boulevard)
};

// A bay beside a street: its middle lies `distance` metres along the street's centre line from
// the `from` intersection, on `side`. The bay's size is the same for every stop (StreetGraph).
struct BaySpot {
    int street = -1;
    StreetSide side = StreetSide::Right;
    float distance = 0.0f;
};

struct StopZone {
    std::string id;
    BaySpot bay;
    int passengers = 1;     // waiting at the stop, 1 to 4
    bool shelter = true;    // a shelter, or only the stop sign
};

// A rectangle on the ground turned by `heading` degrees (0: its depth runs along +z).
struct Area {
    std::string id;
    glm::vec2 centre{0.0f};
    glm::vec2 size{10.0f};  // width (x before turning), depth (z)
    float heading = 0.0f;
};

// The last stop of every career level: a bay at the school, where the riders get off and walk
// into the yard to the drop point.
struct FinalStop {
    BaySpot bay;
    Area schoolYard;
    glm::vec2 dropPoint{0.0f};
};

// Traffic drives round a closed loop of intersections; consecutive ones (and the last and the
// first) are joined by a street.
struct TrafficRoute {
    std::string id;
    std::vector<int> intersections;
    int cars = 4;
};

struct SpawnPoint {
    int street = -1;
    Travel travel = Travel::Forward;
    float distance = 0.0f;  // along the street's centre line from its `from` intersection
};

struct TownDescription {
    std::vector<Intersection> intersections;
    std::vector<Street> streets;
    std::vector<StopZone> stopZones;
    FinalStop finalStop;
    std::vector<Area> parks;
    std::vector<TrafficRoute> routes;
    SpawnPoint spawn;
    std::uint32_t buildingSeed = 1;
    float edgeMargin = 60.0f;  // ground beyond the outermost streets, up to the town's edge
};

}  // namespace game::content
