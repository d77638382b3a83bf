// The street graph on the small test town and on the game's town: lanes keep right, bends are
// smooth, the reset point lies on the lane the bus is nearest to, routes are shortest and
// unbroken, traffic loops close and stop at the lines, and every bus fits the bay markers.
#include <gtest/gtest.h>

#include <cmath>

#include "content/street_graph.h"
#include "content/town_loader.h"
#include "engine/content/content_folder.h"
#include "town_fixture.h"
#include "vehicle/vehicle_description.h"

using namespace game::content;

namespace {

const TownDescription& smallTown() {
    static const TownDescription t = townfixture::load(townfixture::smallTown());
    return t;
}
const TownDescription& gameTown() {
    static const TownDescription t = loadTown(engine::content::contentFolder() / kTownFile);
    return t;
}

float flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
// Positive when `p` lies to the driver's right of a car at `at` heading `h`.
float toTheRight(const glm::vec3& at, const glm::vec3& h, const glm::vec3& p) {
    const glm::vec3 d = p - at;
    return d.x * h.z - d.z * h.x;
}
float largestGap(const std::vector<glm::vec3>& points, bool closed) {
    float gap = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) gap = std::max(gap, flat(points[i], points[i - 1]));
    if (closed && !points.empty()) gap = std::max(gap, flat(points.front(), points.back()));
    return gap;
}

}  // namespace

TEST(StreetGraph, LanesKeepToTheRightOfTheirTravel) {
    const StreetGraph g(gameTown());
    for (size_t s = 0; s < g.streetCount(); ++s)
        for (Travel t : {Travel::Forward, Travel::Backward}) {
            const RoadPoint p = g.roadPoint(static_cast<int>(s), t, 0, (g.roadStart(s) + g.roadEnd(s)) * 0.5f);
            const glm::vec2 c = g.pointAt(static_cast<int>(s), p.distance);
            EXPECT_NEAR(toTheRight(p.position, p.heading, glm::vec3(c.x, 0, c.y)), -std::abs(g.laneOffset(s, t, 0)), 0.01f)
                << gameTown().streets[s].id << ": the centre line is on the driver's left";
        }
}

TEST(StreetGraph, BendsTurnSmoothlyAndLeaveTheEndsStraight) {
    const StreetGraph g(gameTown());
    for (size_t s = 0; s < g.streetCount(); ++s) {
        const auto& line = g.centreLine(static_cast<int>(s));
        for (size_t k = 2; k < line.size(); ++k) {
            const glm::vec2 a = glm::normalize(line[k - 1] - line[k - 2]), b = glm::normalize(line[k] - line[k - 1]);
            EXPECT_GT(glm::dot(a, b), std::cos(glm::radians(12.0f))) << gameTown().streets[s].id << " point " << k;
        }
        EXPECT_TRUE(g.straightBetween(static_cast<int>(s), 0.0f, g.roadStart(static_cast<int>(s)) + 5.0f));
        EXPECT_TRUE(g.straightBetween(static_cast<int>(s), g.roadEnd(static_cast<int>(s)) - 5.0f, g.length(static_cast<int>(s))));
    }
}

TEST(StreetGraph, TheNearestRoadPointIsOnTheLaneBesideThePosition) {
    const StreetGraph g(smallTown());
    // Street "ab" runs east along z = -90: its Forward kerb lane lies south of the centre line.
    struct Case {
        glm::vec3 at;
        Travel travel;
        float headingX;
        float z;
    };
    const Case cases[] = {
        {{10, 0, -93}, Travel::Forward, 1.0f, -90.0f - 1.75f},
        {{10, 0, -105}, Travel::Forward, 1.0f, -90.0f - 1.75f},   // on the pavement, still that lane
        {{-20, 0, -88}, Travel::Backward, -1.0f, -90.0f + 1.75f},
    };
    for (const Case& c : cases) {
        const RoadPoint p = g.nearestRoadPoint(c.at);
        EXPECT_EQ(p.street, 0);
        EXPECT_EQ(p.travel, c.travel);
        EXPECT_NEAR(p.position.x, c.at.x, 0.01f);
        EXPECT_NEAR(p.position.z, c.z, 0.01f);
        EXPECT_NEAR(p.heading.x, c.headingX, 1e-4f);
    }
    // Inside an intersection the point is the mouth of the nearest street, not its middle.
    const RoadPoint mouth = g.nearestRoadPoint({-150, 0, -90});
    EXPECT_GE(flat(mouth.position, {-150, 0, -90}), 5.0f);
    EXPECT_LE(flat(mouth.position, {-150, 0, -90}), 40.0f);
}

TEST(StreetGraph, RoutesAreShortestUnbrokenAndEndWhereAsked) {
    const StreetGraph g(smallTown());
    const int ab = 0, ca = 2, de = 3;
    struct Case {
        const char* what;
        RoadPoint from, to;
        std::vector<int> streets;
    };
    const Case cases[] = {
        {"straight on", g.roadPoint(ab, Travel::Forward, 0, 60), g.roadPoint(ab, Travel::Forward, 0, 200), {ab}},
        {"round the corner", g.roadPoint(ab, Travel::Backward, 0, 150), g.roadPoint(ca, Travel::Backward, 0, 150), {ab, ca}},
        {"through the inside", g.roadPoint(ab, Travel::Forward, 0, 60), g.roadPoint(de, Travel::Backward, 0, 50), {ab, 7, de}},
        {"behind: round the block", g.roadPoint(ab, Travel::Forward, 0, 200), g.roadPoint(ab, Travel::Forward, 0, 100), {}},
    };
    for (const Case& c : cases) {
        const auto r = g.shortestRoute(c.from, c.to);
        ASSERT_TRUE(r) << c.what;
        if (!c.streets.empty()) {
            std::vector<int> streets;
            for (const RouteLeg& l : r->legs) streets.push_back(l.street);
            EXPECT_EQ(streets, c.streets) << c.what;
        } else {
            EXPECT_GE(r->legs.size(), 4u) << c.what;
            EXPECT_EQ(r->legs.front().street, ab);
            EXPECT_EQ(r->legs.back().street, ab);
        }
        EXPECT_LT(flat(r->points.front(), c.from.position), 1e-3f) << c.what;
        EXPECT_LT(flat(r->points.back(), c.to.position), 1e-3f) << c.what;
        EXPECT_LE(largestGap(r->points, false), 10.5f) << c.what;
        for (size_t i = 1; i < r->legs.size(); ++i) {
            const Street& a = smallTown().streets[r->legs[i - 1].street];
            const Street& b = smallTown().streets[r->legs[i].street];
            const int at = r->legs[i - 1].travel == Travel::Forward ? a.to : a.from;
            EXPECT_EQ(at, r->legs[i].travel == Travel::Forward ? b.from : b.to) << c.what << ": legs joined";
        }
    }
    // Every pair of places in the game's town can be reached from each other.
    const StreetGraph town(gameTown());
    const RoadPoint start = town.spawnPoint();
    for (const StopZone& z : gameTown().stopZones) {
        const BayPlacement bay = town.bay(z.bay);
        EXPECT_TRUE(town.shortestRoute(start, bay.entry)) << z.id;
        EXPECT_TRUE(town.shortestRoute(bay.exit, start)) << z.id;
    }
}

TEST(StreetGraph, TrafficLoopsCloseAndStopAtEveryLine) {
    const StreetGraph g(gameTown());
    for (const TrafficRoute& r : gameTown().routes) {
        const TrafficLoop loop = g.trafficLoop(r);
        ASSERT_FALSE(loop.points.empty()) << r.id;
        EXPECT_LE(largestGap(loop.points, true), 10.5f) << r.id;
        EXPECT_EQ(loop.signals.size(), r.intersections.size()) << r.id;
        for (const TrafficLoop::Signal& s : loop.signals) {
            const StopLine line = g.stopLine(s.intersection, s.arm);
            const glm::vec3 p = loop.points.at(s.point);
            // On the line (across the approach lanes), not before or after it.
            EXPECT_NEAR(glm::dot(p - line.centre, line.heading), 0.0f, 0.01f) << r.id;
            EXPECT_LE(std::abs(toTheRight(line.centre, line.heading, p)), line.width * 0.5f) << r.id;
        }
    }
}

TEST(StreetGraph, StopLinesFaceTheirIntersectionOnTheApproachSide) {
    const StreetGraph g(gameTown());
    for (size_t n = 0; n < g.intersectionCount(); ++n) {
        const glm::vec2 c = gameTown().intersections[n].position;
        ASSERT_EQ(static_cast<int>(g.arms(static_cast<int>(n)).size()), armCount(gameTown().intersections[n].kind));
        for (size_t a = 0; a < g.arms(static_cast<int>(n)).size(); ++a) {
            const StopLine l = g.stopLine(static_cast<int>(n), static_cast<int>(a));
            const glm::vec3 centre(c.x, 0, c.y);
            EXPECT_GT(glm::dot(centre - l.centre, l.heading), 0.0f) << "heads into the intersection";
            EXPECT_GT(toTheRight(l.centre, l.heading, l.pole), l.width * 0.5f) << "the pole stands on the kerb side";
        }
    }
}

// Boxes of the five buses against the four marker volumes of a bay, in the bay's own frame: all
// four only for a bus standing straight in it.
TEST(StreetGraph, EveryBusCoversAllFourMarkersOnlyWhenStandingInTheBay) {
    const auto vehicles = engine::vehicle::loadVehicleFile(engine::content::contentFolder() / engine::vehicle::kVehicleFile);
    ASSERT_EQ(vehicles.size(), 5u);
    // Separating axes of two rectangles on the ground; heights overlap for every bus (volumes
    // reach from the ground to 1.2 m, bodies start 0.3 to 0.4 m up).
    auto overlaps = [](glm::vec2 ca, glm::vec2 ha, float angle, glm::vec2 cb, glm::vec2 hb) {
        const glm::vec2 ax[4] = {{std::cos(angle), std::sin(angle)}, {-std::sin(angle), std::cos(angle)}, {1, 0}, {0, 1}};
        for (const glm::vec2& n : ax) {
            const float ra = ha.x * std::abs(glm::dot(ax[0], n)) + ha.y * std::abs(glm::dot(ax[1], n));
            const float rb = hb.x * std::abs(n.x) + hb.y * std::abs(n.y);
            if (std::abs(glm::dot(cb - ca, n)) > ra + rb) return false;
        }
        return true;
    };
    auto touched = [&](glm::vec2 centre, float angleDegrees, const engine::vehicle::VehicleDescription& bus) {
        int n = 0;
        for (const BayVolume& v : bayMarkerVolumes()) {
            EXPECT_LT(bus.groundClearance, v.centre.y + v.size.y * 0.5f);
            n += overlaps(centre, glm::vec2(bus.size.x, bus.size.z) * 0.5f, glm::radians(angleDegrees), {v.centre.x, v.centre.z},
                          glm::vec2(v.size.x, v.size.z) * 0.5f);
        }
        return n;
    };
    const float lane = -(BayShape::width * 0.5f + kLaneWidth * 0.5f);  // the kerb lane's middle, in bay x
    for (const auto& bus : vehicles) {
        EXPECT_EQ(touched({0, 0}, 0, bus), 4) << bus.id << " standing centred in the bay";
        EXPECT_EQ(touched({0.25f, 0.8f}, 2, bus), 4) << bus.id << " a little off the middle";
        for (float z = -20.0f; z <= 20.0f; z += 0.5f) {
            EXPECT_LE(touched({lane, z}, 0, bus), 3) << bus.id << " passing in the lane at " << z;
            EXPECT_LE(touched({lane + 1.2f, z}, 0, bus), 3) << bus.id << " passing close to the bay at " << z;
            for (float x = -3.0f; x <= 3.0f; x += 0.5f)
                for (float a : {90.0f, 60.0f, 45.0f})
                    EXPECT_LE(touched({x, z}, a, bus), 3) << bus.id << " across the bay at " << x << ", " << z << ", " << a;
        }
        // Standing in the bay: every bus fits inside its straight part, off its kerb.
        EXPECT_LE(bus.size.z, BayShape::length);
        EXPECT_LE(bus.size.x, BayShape::width - 0.4f);
    }
}

TEST(StreetGraph, BaysLieBesideTheirStreetWithTheKerbOnTheRight) {
    const StreetGraph g(gameTown());
    for (const StopZone& z : gameTown().stopZones) {
        const BayPlacement b = g.bay(z.bay);
        const glm::vec2 c = g.pointAt(z.bay.street, z.bay.distance);
        const float out = -toTheRight(b.centre, b.heading, glm::vec3(c.x, 0, c.y));
        EXPECT_NEAR(out, g.halfRoad(z.bay.street) + BayShape::width * 0.5f, 0.01f) << z.id;
        EXPECT_NEAR(toTheRight(b.centre, b.heading, b.centre + b.kerbward), 1.0f, 1e-4f) << z.id;
        EXPECT_NEAR(flat(b.entry.position, b.exit.position), BayShape::span(), 0.05f) << z.id;
        EXPECT_GT(glm::dot(b.exit.position - b.entry.position, b.heading), 0.0f) << z.id;
    }
}
