// The approach to a bay bends over from the kerb lane onto the bay's middle line as smoothly as
// the street allows before the bay, then runs straight through the bay, so that even the long bus
// stands straight when it stops.
#include "autopilot/route_planner.h"

#include <algorithm>
#include <cmath>

#include "vehicle/vehicle_description.h"

namespace game::autopilot {
namespace {

using content::RoadPoint;
using content::Travel;

constexpr float kLeadAhead = 6.0f;       // the drive joins the lane this far ahead of the bus
constexpr float kTransition = 24.0f;     // over from the lane to the bay's line, at most
constexpr float kMinTransition = 10.0f;
constexpr float kRunOn = 18.0f;          // the path goes on past the stop, for the steering to look at
constexpr float kStep = 1.0f;
constexpr float kTurnSpeed = 3.0f;       // m/s: the slowest a bus takes a junction
constexpr float kBriskTurnSpeed = 6.0f;  // m/s: how fast a junction is taken where the wider turn fits
constexpr float kWidestBriskTurn = 13.2f;  // metres: the widest turn a junction leaves room for
constexpr float kSwingLength = 24.0f;    // the swing out before a wide right turn builds up over this
constexpr float kSwingPerRadius = 0.1f;  // how far out, per metre of turn radius beyond the lane's own

float along(Travel t) { return t == Travel::Forward ? 1.0f : -1.0f; }

float cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }
glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

float smootherStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

glm::vec3 ground(const glm::vec2& p) { return {p.x, 0.0f, p.y}; }

}  // namespace

BusGeometry BusGeometry::of(const engine::vehicle::VehicleDescription& d) {
    BusGeometry g;
    g.length = d.size.z;
    g.width = d.size.x;
    g.maxSteerDegrees = d.maxSteerDegrees;
    g.highSpeedSteerDegrees = d.highSpeedSteerDegrees;
    g.steerFadeSpeed = d.steerFadeKmh / 3.6f;
    float front = 0.0f, rear = 0.0f;
    int fronts = 0, rears = 0;
    for (const auto& axle : d.axles) {
        if (axle.steered) front += axle.z, ++fronts;
        else rear += axle.z, ++rears;
    }
    if (fronts > 0 && rears > 0) {
        g.rearAxle = rear / static_cast<float>(rears);
        g.wheelbase = front / static_cast<float>(fronts) - g.rearAxle;
    }
    return g;
}

float BusGeometry::standInBay() const {
    // The markers' inner faces stand 2.4 m either way of the bay's middle; a bus covers them all
    // while its middle is within (half its length - 2.4) of it. Standing near the front of that
    // stretch (0.7 m of margin) leaves the most room behind to come straight.
    const float reach = length * 0.5f - 2.4f;
    return std::clamp(reach - 0.7f, 0.0f, 6.0f);
}

RoadPoint RoutePlanner::startPoint(const Pose& from) const {
    RoadPoint p = graph_.nearestRoadPoint(from.position);
    if (p.street < 0) return p;
    // The nearest lane may run the other way (the bus stands in a bay on the far side of a narrow
    // street, say): take the kerb lane that runs the bus's way.
    if (glm::dot(p.heading, from.forward) < 0.0f) p.travel = p.travel == Travel::Forward ? Travel::Backward : Travel::Forward;
    const float lo = graph_.roadStart(p.street) + 0.5f, hi = graph_.roadEnd(p.street) - 0.5f;
    const float d = std::clamp(p.distance + along(p.travel) * kLeadAhead, lo, hi);
    return graph_.roadPoint(p.street, p.travel, 0, d);
}

void BusGeometry::applyTo(SpeedLimits& limits) const {
    limits.wheelbase = wheelbase;
    limits.maxSteerDegrees = maxSteerDegrees;
    limits.highSpeedSteerDegrees = highSpeedSteerDegrees;
    limits.steerFadeSpeed = steerFadeSpeed;
}

float BusGeometry::turnRadius() const {
    // What the rear axle follows with the wheels at the angle they reach at a given speed, with a
    // margin; never tighter than the kerb lane's own turn, which every bus but the longest follows.
    // The steering narrows quickly with speed, so a turn a little wider is taken at twice the pace
    // (a city bus: 11 m at 3 m/s, 13 m at 6 m/s); that wider turn is planned wherever it fits the
    // junction, and a bus too long for it keeps its walking-pace turn.
    SpeedLimits l;
    applyTo(l);
    auto radiusAt = [&](float speed) {
        return wheelbase / std::tan(glm::radians(l.steerDegreesAt(speed) / SpeedLimits::kSteerMargin));
    };
    return std::max({BusGeometry::kLaneTurnRadius, radiusAt(kTurnSpeed), std::min(radiusAt(kBriskTurnSpeed), kWidestBriskTurn)});
}

RoutePlanner::RoutePlanner(const content::StreetGraph& graph, BusGeometry bus, SpeedLimits limits)
    : graph_(graph), bus_(bus), limits_(limits) {
    bus_.applyTo(limits_);
}

std::vector<glm::vec3> RoutePlanner::drivePoints(const content::Route& route, const RoadPoint& from, const RoadPoint& to,
                                                 const PullIn* pullIn) const {
    const float radius = bus_.turnRadius();
    struct Leg {
        std::vector<glm::vec2> line;
    };
    const size_t n = route.legs.size();
    // Which way each junction turns: + to the right. A wide turn to the right swings out towards
    // the street's middle first, so that the bus's inside keeps off the corner.
    std::vector<float> turnSide(n, 0.0f);
    auto startOf = [&](int street, Travel t) { return t == Travel::Forward ? graph_.roadStart(street) : graph_.roadEnd(street); };
    auto endOf = [&](int street, Travel t) { return t == Travel::Forward ? graph_.roadEnd(street) : graph_.roadStart(street); };
    for (size_t i = 0; i + 1 < n; ++i) {
        const auto& a = route.legs[i];
        const auto& b = route.legs[i + 1];
        const glm::vec2 d0 = graph_.directionAt(a.street, endOf(a.street, a.travel)) * along(a.travel);
        const glm::vec2 d1 = graph_.directionAt(b.street, startOf(b.street, b.travel)) * along(b.travel);
        turnSide[i] = cross2(d0, d1) < 0.0f ? 1.0f : -1.0f;
    }
    const float swing = std::max(0.0f, kSwingPerRadius * (radius - BusGeometry::kLaneTurnRadius));
    std::vector<Leg> legs(n);
    for (size_t i = 0; i < n; ++i) {
        const auto& leg = route.legs[i];
        const float dir = along(leg.travel);
        const float a = i == 0 ? from.distance : startOf(leg.street, leg.travel);
        const bool lastLeg = i + 1 == n;
        const float b = lastLeg ? (pullIn ? pullIn->end : to.distance) : endOf(leg.street, leg.travel);
        const float lane = graph_.laneOffset(leg.street, leg.travel, 0);
        const float span = std::abs(b - a);
        const int steps = std::max(1, static_cast<int>(std::ceil(span / kStep)));
        // Only the approach swings out: the street turned into is joined in its own lane, since a
        // long bus still swung out there has its nose over the oncoming lane, where the cars wait
        // back from the junction for it. Pulling out from the kerb (a bay) just before the turn,
        // the bus is angled out already; a swing on top would put its nose into the next lane,
        // where cars queue beside it.
        const bool pullingOut = i == 0 && span < kSwingLength;
        const bool swingOut = i + 1 < n && turnSide[i] > 0.0f && swing > 0.0f && !pullingOut;
        for (int k = 0; k <= steps; ++k) {
            const float u = span * static_cast<float>(k) / static_cast<float>(steps);
            float inward = 0.0f;
            if (swingOut) inward = swing * smootherStep(1.0f - (span - u) / kSwingLength);
            float kerbward = -inward;
            if (lastLeg && pullIn) kerbward += pullIn->amount * smootherStep(dir * (a + dir * u - pullIn->start) / pullIn->length);
            const float lateral = lane + (lane > 0.0f ? 1.0f : -1.0f) * kerbward;
            legs[i].line.push_back(graph_.pointAt(leg.street, a + dir * u, lateral));
        }
        if (i == 0) legs[i].line.front() = flat(from.position);
        if (lastLeg && !pullIn) legs[i].line.back() = flat(to.position);
    }
    // Each junction: an arc of the bus's radius tangent to the lane it comes in on and the lane it
    // leaves by, the lanes cut back to where the arc meets them.
    std::vector<glm::vec3> out;
    std::vector<glm::vec2> current = legs[0].line;
    for (size_t i = 0; i + 1 < n; ++i) {
        std::vector<glm::vec2>& next = legs[i + 1].line;
        const glm::vec2 p0 = current.back(), p1 = next.front();
        const glm::vec2 d0 = glm::normalize(current.back() - current[current.size() - 2]);
        const glm::vec2 d1 = glm::normalize(next[1] - next.front());
        const float den = cross2(d0, d1);
        std::vector<glm::vec2> arc;
        if (std::abs(den) > 0.05f) {
            const float t = cross2(p1 - p0, d1) / den;  // X = p0 + d0 t
            const glm::vec2 x = p0 + d0 * t;
            const float angle = std::acos(std::clamp(glm::dot(d0, d1), -1.0f, 1.0f));
            // Never longer than half of either lane it cuts into.
            auto lineLength = [](const std::vector<glm::vec2>& l) {
                float s = 0.0f;
                for (size_t k = 1; k < l.size(); ++k) s += glm::length(l[k] - l[k - 1]);
                return s;
            };
            float tangent = radius * std::tan(angle * 0.5f);
            tangent = std::min(tangent, std::max(0.0f, t) + lineLength(current) * 0.5f);
            tangent = std::min(tangent, glm::dot(x - p1, -d1) > 0.0f ? glm::length(x - p1) + lineLength(next) * 0.5f : lineLength(next) * 0.5f);
            const float r = tangent / std::tan(angle * 0.5f);
            const glm::vec2 a = x - d0 * tangent, b = x + d1 * tangent;
            // Cut the lanes back to the tangent points.
            auto cutEnd = [](std::vector<glm::vec2>& l, const glm::vec2& at, const glm::vec2& d) {
                while (l.size() > 1 && glm::dot(l.back() - at, d) > 0.0f) l.pop_back();
            };
            auto cutStart = [](std::vector<glm::vec2>& l, const glm::vec2& at, const glm::vec2& d) {
                size_t k = 0;
                while (k + 1 < l.size() && glm::dot(l[k] - at, d) < 0.0f) ++k;
                l.erase(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(k));
            };
            cutEnd(current, a, d0);
            cutStart(next, b, d1);
            const glm::vec2 normal = den < 0.0f ? glm::vec2(d0.y, -d0.x) : glm::vec2(-d0.y, d0.x);  // towards the centre
            const glm::vec2 centre = a + normal * r;
            const int pieces = std::max(2, static_cast<int>(std::ceil(r * angle / kStep)));
            const glm::vec2 from0 = a - centre;
            const float sweep = den < 0.0f ? -angle : angle;
            for (int k = 0; k <= pieces; ++k) {
                const float phi = sweep * static_cast<float>(k) / static_cast<float>(pieces);
                const float c = std::cos(phi), s = std::sin(phi);
                arc.push_back(centre + glm::vec2(from0.x * c - from0.y * s, from0.x * s + from0.y * c));
            }
        }
        for (const glm::vec2& p : current) out.push_back(ground(p));
        for (const glm::vec2& p : arc) out.push_back(ground(p));
        current = next;
    }
    for (const glm::vec2& p : current) out.push_back(ground(p));
    return out;
}

std::vector<SignalAhead> RoutePlanner::signalsOf(const content::Route& route, const DrivePath& path) const {
    std::vector<SignalAhead> out;
    float from = 0.0f;
    for (size_t i = 0; i + 1 < route.legs.size(); ++i) {
        const auto& leg = route.legs[i];
        const content::Street& street = graph_.town().streets.at(static_cast<size_t>(leg.street));
        const int node = leg.travel == Travel::Forward ? street.to : street.from;
        const int arm = graph_.armOf(node, leg.street);
        if (arm < 0) continue;
        const content::StopLine line = graph_.stopLine(node, arm);
        const float along = path.project(line.centre, from, 400.0f);
        out.push_back({node, arm, along});
        from = along;
    }
    return out;
}

std::vector<glm::vec3> RoutePlanner::leadIn(const Pose& from, const RoadPoint&) const {
    return {ground({from.position.x, from.position.z})};
}

std::optional<Plan> RoutePlanner::toBay(const Pose& from, const content::BayPlacement& bay) const {
    const RoadPoint start = startPoint(from);
    if (start.street < 0) return std::nullopt;
    const int street = bay.entry.street;
    const Travel travel = bay.entry.travel;
    const float dir = along(travel);
    const float bayMiddle = (bay.entry.distance + bay.exit.distance) * 0.5f;
    const float straightStart = bayMiddle - dir * content::BayShape::length * 0.5f;
    // Where the bend over begins: as early as the street allows, for the long buses.
    const float roadFirst = travel == Travel::Forward ? graph_.roadStart(street) + 1.0f : graph_.roadEnd(street) - 1.0f;
    float transition = std::min(kTransition, std::abs(straightStart - roadFirst));
    transition = std::max(transition, kMinTransition);
    const float bendStart = straightStart - dir * transition;

    const RoadPoint joint = graph_.roadPoint(street, travel, 0, bendStart);
    std::optional<content::Route> route = graph_.shortestRoute(start, joint, 0);
    if (!route) return std::nullopt;

    const float laneLateral = graph_.laneOffset(street, travel, 0);
    const float bayLateral = dir * (graph_.halfRoad(street) + content::BayShape::width * 0.5f);
    const float stand = bayMiddle + dir * bus_.standInBay();
    const PullIn pullIn{bendStart, transition, std::abs(bayLateral - laneLateral), stand + dir * kRunOn};
    std::vector<glm::vec3> points = leadIn(from, start);
    const std::vector<glm::vec3> streets = drivePoints(*route, start, joint, &pullIn);
    points.insert(points.end(), streets.begin(), streets.end());
    // The stop, found on the finished path near its end (a route may cross its own bay earlier).
    const glm::vec3 standPoint = ground(graph_.pointAt(street, stand, bayLateral));
    const DrivePath draft(points, limits_);
    const float stopAt = draft.project(standPoint, std::max(0.0f, draft.length() - kRunOn - 10.0f), kRunOn + 20.0f);
    Plan plan;
    plan.routeLength = route->length();
    plan.path = DrivePath(std::move(points), limits_, stopAt);
    plan.signals = signalsOf(*route, plan.path);
    return plan;
}

std::optional<Plan> RoutePlanner::cruise(const Pose& from, std::uint32_t pick) const {
    const RoadPoint start = startPoint(from);
    if (start.street < 0) return std::nullopt;
    const int streets = static_cast<int>(graph_.streetCount());
    for (int tries = 0; tries < streets * 2; ++tries) {
        const int street = static_cast<int>((pick + static_cast<std::uint32_t>(tries) * 7u) % static_cast<std::uint32_t>(streets));
        const Travel travel = ((pick >> 3) + static_cast<std::uint32_t>(tries)) % 2 == 0 ? Travel::Forward : Travel::Backward;
        if (street == start.street) continue;
        const float end = travel == Travel::Forward ? graph_.roadEnd(street) - 2.0f : graph_.roadStart(street) + 2.0f;
        const RoadPoint goal = graph_.roadPoint(street, travel, 0, end);
        std::optional<content::Route> route = graph_.shortestRoute(start, goal, 0);
        if (!route || route->points.size() < 2) continue;
        std::vector<glm::vec3> points = leadIn(from, start);
        const std::vector<glm::vec3> drive = drivePoints(*route, start, goal);
        points.insert(points.end(), drive.begin(), drive.end());
        Plan plan;
        plan.routeLength = route->length();
        plan.path = DrivePath(std::move(points), limits_);
        plan.signals = signalsOf(*route, plan.path);
        return plan;
    }
    return std::nullopt;
}

}  // namespace game::autopilot
