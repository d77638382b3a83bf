// Street geometry: rounded bends, intersection mouths and corners, lanes, and Dijkstra over the
// directed streets for routes.
#include "content/street_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace game::content {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBendRadius = 30.0f;      // bends are rounded to this radius where the street allows
constexpr float kStraightAtEnds = 10.0f;  // a street runs straight this far beyond each mouth
constexpr float kStopLineBack = 4.0f;     // stop line behind the mouth, past the zebra crossing
constexpr float kRouteStep = 10.0f;       // lane points at most this far apart on routes and loops

glm::vec2 rightOf(const glm::vec2& d) { return {d.y, -d.x}; }   // the driver's right, heading d
glm::vec2 leftOf(const glm::vec2& d) { return {-d.y, d.x}; }
glm::vec3 onGround(const glm::vec2& p) { return {p.x, 0.0f, p.y}; }
float cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }
Travel reverse(Travel t) { return t == Travel::Forward ? Travel::Backward : Travel::Forward; }
// One number for a street and a way along it: street 3 is 6 forward and 7 backward, so state / 2
// gives the street back and state % 2 the way. shortestRoute numbers its states alike.
int stateOf(int street, Travel t) { return street * 2 + (t == Travel::Forward ? 0 : 1); }
// The same key for either order, smaller index in the upper half, so (5, 2) and (2, 5) find the
// same street. Indices must not be negative.
std::uint64_t pairKey(int a, int b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | static_cast<std::uint32_t>(std::max(a, b));
}

// Appends an arc from the direction `from` to `to` about `centre`, the short way round, `steps`
// pieces, without its first point.
void appendArc(std::vector<glm::vec2>& out, const glm::vec2& centre, float radius, float from, float to, int steps) {
    // remainder brings the difference into -pi to pi: from 170 to -170 degrees differs by -340,
    // which becomes a sweep of 20.
    float sweep = std::remainder(to - from, 2.0f * kPi);
    for (int k = 1; k <= steps; ++k) {
        const float a = from + sweep * static_cast<float>(k) / static_cast<float>(steps);
        out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

// The angle from arm i to the next arm counter-clockwise.
float gapAfter(const std::vector<Arm>& arms, size_t i) {
    const size_t count = arms.size();
    const size_t j = (i + 1) % count;
    float g = std::atan2(cross(arms[i].direction, arms[j].direction), glm::dot(arms[i].direction, arms[j].direction));
    if (g <= 0.0f) g += 2.0f * kPi;
    return count == 1 ? 2.0f * kPi : g;
}

// Arms meeting at less than a straight line (with a margin) have a rounded kerb between them.
bool roundedCorner(const std::vector<Arm>& arms, size_t i) { return gapAfter(arms, i) < kPi - 0.17f; }

}  // namespace

const std::vector<BayVolume>& bayMarkerVolumes() {
    // 0.3 m across, 0.4 m along and 1.2 m tall; their outer faces 0.9 m either side of the bay's
    // middle and 2.8 m either way along it, well inside the shortest bus (2.2 by 7.5 m) when it
    // stands centred, and 4.8 m apart, far more than the widest bus is wide.
    static const std::vector<BayVolume> v = {
        {{0.75f, 0.6f, 2.6f}, {0.3f, 1.2f, 0.4f}},
        {{-0.75f, 0.6f, 2.6f}, {0.3f, 1.2f, 0.4f}},
        {{0.75f, 0.6f, -2.6f}, {0.3f, 1.2f, 0.4f}},
        {{-0.75f, 0.6f, -2.6f}, {0.3f, 1.2f, 0.4f}},
    };
    return v;
}

float Route::length() const {
    float l = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) l += glm::length(points[i] - points[i - 1]);
    return l;
}

// The constructor's passes, in the order each needs the last: arms, then each intersection's
// mouths and corners, then the centre lines (which stay straight past the mouths), then the extent.
StreetGraph::StreetGraph(const TownDescription& town) : town_(town) {
    nodes_.resize(town_.intersections.size());
    streets_.resize(town_.streets.size());
    // emplace keeps an existing entry, so if two streets join the same pair of intersections, the
    // first in the town's list is the one streetBetween finds.
    for (size_t i = 0; i < town_.streets.size(); ++i)
        streetOfPair_.emplace(pairKey(town_.streets[i].from, town_.streets[i].to), static_cast<int>(i));
    addArms();
    for (size_t n = 0; n < nodes_.size(); ++n) {
        placeMouths(nodes_[n].arms);
        shapeCorners(nodes_[n], town_.intersections[n].position);
    }
    for (size_t i = 0; i < streets_.size(); ++i) roundCentreLine(static_cast<int>(i));
    measureExtent();
}

std::vector<glm::vec2> StreetGraph::rawLine(const Street& s) const {
    // Runs from the street's from end to its to end, the sense meant by Travel::Forward. It holds
    // at least two points even without bends, which addArms and roundCentreLine rely on.
    std::vector<glm::vec2> p{town_.intersections.at(s.from).position};
    p.insert(p.end(), s.bends.begin(), s.bends.end());
    p.push_back(town_.intersections.at(s.to).position);
    return p;
}

// Each street is an arm of both its intersections, pointing along the first leg of its raw line.
void StreetGraph::addArms() {
    for (size_t i = 0; i < town_.streets.size(); ++i) {
        const Street& s = town_.streets[i];
        const auto raw = rawLine(s);
        const float half = s.median * 0.5f + static_cast<float>(s.lanesPerDirection) * kLaneWidth;
        Arm a;
        a.street = static_cast<int>(i);
        a.halfRoad = half;
        a.pavement = s.pavementWidth;
        // outbound is the way a vehicle leaves the intersection by this arm: forward at the from
        // end, backward at the to end, where the direction comes from the last leg and points back
        // out of that intersection.
        a.outbound = Travel::Forward;
        a.direction = glm::normalize(raw[1] - raw[0]);
        nodes_.at(s.from).arms.push_back(a);
        a.outbound = Travel::Backward;
        a.direction = glm::normalize(raw[raw.size() - 2] - raw.back());
        nodes_.at(s.to).arms.push_back(a);
    }
}

// Sorts the arms counter-clockwise and sets their mouths far enough out that the pavements of
// neighbouring arms meet before them.
void StreetGraph::placeMouths(std::vector<Arm>& arms) {
    // After this sort arm i and arm (i + 1) % count are neighbours, which gapAfter and
    // shapeCorners rely on. It also fixes the arm numbers that armOf, stopLine and the traffic
    // signals use, so the arms must not be reordered later.
    std::sort(arms.begin(), arms.end(), [](const Arm& x, const Arm& y) {
        return std::atan2(x.direction.y, x.direction.x) < std::atan2(y.direction.y, y.direction.x);
    });
    const size_t count = arms.size();
    std::vector<float> mouth(count, 4.0f);
    for (size_t i = 0; i < count && count > 1; ++i) {
        const size_t j = (i + 1) % count;
        // For a gap near or past half a turn the formulas below would divide by a sine near zero
        // or negative, so such neighbours do not push the mouths out.
        if (!roundedCorner(arms, i)) continue;
        const float th = gapAfter(arms, i);
        const float wi = arms[i].halfRoad + arms[i].pavement, wj = arms[j].halfRoad + arms[j].pavement;
        // Distance along arm i to where its outer left pavement edge crosses the outer right edge
        // of arm j. At 90 degrees with wi = 5 and wj = 8, arm i gets 8 and arm j gets 5. The max
        // keeps the larger demand of an arm's two sides.
        mouth[i] = std::max(mouth[i], (wj + wi * std::cos(th)) / std::sin(th));
        mouth[j] = std::max(mouth[j], (wi + wj * std::cos(th)) / std::sin(th));
    }
    for (size_t i = 0; i < count; ++i) arms[i].mouth = mouth[i] + 1.5f;
}

// The corners and the outline of the road surface, going round counter-clockwise from the mouths.
void StreetGraph::shapeCorners(Node& node, const glm::vec2& c) {
    const auto& arms = node.arms;
    const size_t count = arms.size();
    node.corners.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % count;
        const Arm& ai = arms[i];
        const Arm& aj = arms[j];
        const glm::vec2 a = ai.direction, b = aj.direction;
        // Corner i lies between arm i and the next one; right edge before left keeps the outline
        // counter-clockwise.
        node.outline.push_back(c + a * ai.mouth + rightOf(a) * ai.halfRoad);
        node.outline.push_back(c + a * ai.mouth + leftOf(a) * ai.halfRoad);
        Corner& k = node.corners[i];
        const glm::vec2 kerbI = c + a * ai.mouth + leftOf(a) * ai.halfRoad;
        const glm::vec2 kerbJ = c + b * aj.mouth + rightOf(b) * aj.halfRoad;
        k.firstOuter = kerbI + leftOf(a) * ai.pavement;
        k.nextOuter = kerbJ + rightOf(b) * aj.pavement;
        // No curve is drawn here, so the kerb is one straight piece between the mouths. With a
        // single arm, j equals i and that piece closes the end of the road, from its left kerb to
        // its right.
        if (!roundedCorner(arms, i) || count < 2) {
            k.rounded = false;
            k.kerb = {kerbI, kerbJ};
            k.outer = (k.firstOuter + k.nextOuter) * 0.5f;
            continue;
        }
        const float th = gapAfter(arms, i);
        // The crossing formula of placeMouths again, now with the roads' half widths alone: how
        // far along each arm the two kerb lines meet.
        const float si = (aj.halfRoad + ai.halfRoad * std::cos(th)) / std::sin(th);
        const float sj = (ai.halfRoad + aj.halfRoad * std::cos(th)) / std::sin(th);
        const glm::vec2 corner = c + a * si + leftOf(a) * ai.halfRoad;
        // t is the run from that meeting point to where the curve starts, 90% of the shorter way
        // to a mouth so that a straight bit is left. Two arms at 90 degrees with halfRoad 3.5 and
        // pavement 2.5 have mouths at 7.5 and si = 3.5, so t = 3.6, and the radius below is 3.6
        // too, as the tangent of 45 degrees is 1.
        const float t = std::max(0.1f, std::min(ai.mouth - si, aj.mouth - sj) * 0.9f);
        const float r = t * std::tan(th * 0.5f);
        const glm::vec2 centre = corner + glm::normalize(a + b) * (r / std::sin(th * 0.5f));
        const glm::vec2 ti = corner + a * t, tj = corner + b * t;
        const float wi = ai.halfRoad + ai.pavement, wj = aj.halfRoad + aj.pavement;
        const float so = (wj + wi * std::cos(th)) / std::sin(th);
        k.rounded = true;
        k.centre = centre;
        k.radius = r;
        k.outer = c + a * so + leftOf(a) * wi;
        k.kerb = {kerbI, ti};
        const glm::vec2 vi = ti - centre, vj = tj - centre;
        appendArc(k.kerb, centre, r, std::atan2(vi.y, vi.x), std::atan2(vj.y, vj.x), 6);
        // The kerb now has nine points: a mouth, the curve's start, six arc points and the other
        // mouth. The outline takes all but the first and last, as the mouth edges add those
        // themselves.
        k.kerb.push_back(kerbJ);
        // The road's outline follows the kerb from the first mouth round to the next.
        node.outline.insert(node.outline.end(), k.kerb.begin() + 1, k.kerb.end() - 1);
    }
}

// The street's raw line with its bends rounded, keeping the ends straight past the mouths; the
// stations along it and where its own road begins and ends.
void StreetGraph::roundCentreLine(int street) {
    const Street& s = town_.streets[street];
    const auto raw = rawLine(s);
    StreetGeom& g = streets_[street];
    const float mouthFrom = nodes_[s.from].arms[armOf(s.from, street)].mouth;
    const float mouthTo = nodes_[s.to].arms[armOf(s.to, street)].mouth;
    // How far before and after each bend point the arc starts and ends.
    std::vector<float> tangent(raw.size(), 0.0f);
    for (size_t k = 1; k + 1 < raw.size(); ++k) {
        const glm::vec2 din = glm::normalize(raw[k] - raw[k - 1]), dout = glm::normalize(raw[k + 1] - raw[k]);
        const float turn = std::acos(std::clamp(glm::dot(din, dout), -1.0f, 1.0f));
        // A leg between two bends is shared, so each bend may use half of it; the first and last
        // legs have a bend at one end only and give it the whole, less the mouth and the straight
        // stretch taken off below.
        float room = std::min(glm::length(raw[k] - raw[k - 1]) * (k == 1 ? 1.0f : 0.5f),
                              glm::length(raw[k + 1] - raw[k]) * (k + 2 == raw.size() ? 1.0f : 0.5f));
        if (k == 1) room = std::min(room, glm::length(raw[1] - raw[0]) - mouthFrom - kStraightAtEnds);
        if (k + 2 == raw.size()) room = std::min(room, glm::length(raw[k + 1] - raw[k]) - mouthTo - kStraightAtEnds);
        // An arc of radius R turning by an angle starts R * tan(angle / 2) before the bend point:
        // 30 m for a right angle at radius 30. With only 12 m of room the tangent becomes 12 and
        // so does the radius. The inner max matters because clamp needs its upper bound not below
        // its lower.
        tangent[k] = std::clamp(kBendRadius * std::tan(turn * 0.5f), 0.0f, std::max(room, 0.0f));
    }
    g.centre.push_back(raw.front());
    g.bent.push_back(false);
    for (size_t k = 1; k + 1 < raw.size(); ++k) {
        const glm::vec2 din = glm::normalize(raw[k] - raw[k - 1]), dout = glm::normalize(raw[k + 1] - raw[k]);
        const float turn = std::acos(std::clamp(glm::dot(din, dout), -1.0f, 1.0f));
        // No room or hardly any turn: the point stays as it is, which also avoids dividing by the
        // tangent of an angle near zero below.
        if (tangent[k] < 0.05f || turn < 0.01f) {
            g.centre.push_back(raw[k]);
            g.bent.push_back(false);
            continue;
        }
        const float r = tangent[k] / std::tan(turn * 0.5f);
        const glm::vec2 tin = raw[k] - din * tangent[k];
        const glm::vec2 normal = cross(din, dout) > 0.0f ? leftOf(din) : rightOf(din);
        const glm::vec2 centre = tin + normal * r;
        const glm::vec2 tout = raw[k] + dout * tangent[k];
        const glm::vec2 v0 = tin - centre, v1 = tout - centre;
        // At most 10 degrees to a piece and at least two pieces: a 45 degree bend gets ceil(4.5) =
        // 5.
        const int steps = std::max(2, static_cast<int>(std::ceil(turn / glm::radians(10.0f))));
        g.centre.push_back(tin);
        g.bent.push_back(false);
        const size_t first = g.centre.size();
        appendArc(g.centre, centre, r, std::atan2(v0.y, v0.x), std::atan2(v1.y, v1.x), steps);
        for (size_t q = first; q < g.centre.size(); ++q) g.bent.push_back(true);
        g.bent.back() = false;  // the segment after the arc's last point runs straight
        // Segments are marked by their first point: the one leaving `tin` is on the arc.
        g.bent[first - 1] = true;
    }
    g.centre.push_back(raw.back());
    g.bent.push_back(false);
    // stations[k] is the distance along the rounded line to centre[k], so it never decreases and
    // segmentAt can use a binary search. The street's own road lies between start and end; what is
    // beyond belongs to the intersections.
    g.stations.assign(1, 0.0f);
    for (size_t k = 1; k < g.centre.size(); ++k)
        g.stations.push_back(g.stations.back() + glm::length(g.centre[k] - g.centre[k - 1]));
    g.start = mouthFrom;
    g.end = g.stations.back() - mouthTo;
}

// The streets' centre lines widened by their roads and pavements.
void StreetGraph::measureExtent() {
    min_ = glm::vec2(std::numeric_limits<float>::max());
    max_ = -min_;
    for (size_t i = 0; i < streets_.size(); ++i) {
        const float w = halfRoad(static_cast<int>(i)) + town_.streets[i].pavementWidth;
        for (const glm::vec2& p : streets_[i].centre) {
            min_ = glm::min(min_, p - glm::vec2(w));
            max_ = glm::max(max_, p + glm::vec2(w));
        }
    }
    if (streets_.empty()) min_ = max_ = glm::vec2(0.0f);
}

int StreetGraph::laneCount(int street) const { return town_.streets.at(street).lanesPerDirection; }

float StreetGraph::halfRoad(int street) const {
    const Street& s = town_.streets.at(street);
    return s.median * 0.5f + static_cast<float>(s.lanesPerDirection) * kLaneWidth;
}

std::size_t StreetGraph::segmentAt(const StreetGeom& s, float distance) const {
    // With stations 0, 10 and 25, distance 10 gives segment 1, -3 gives 0 and 40 gives 1.
    // Distances off the line thus use the first or last segment, and pointAt carries them straight
    // on.
    const auto it = std::upper_bound(s.stations.begin(), s.stations.end(), distance);
    const std::size_t k = it == s.stations.begin() ? 0 : static_cast<std::size_t>(it - s.stations.begin()) - 1;
    return std::min(k, s.stations.size() - 2);
}

glm::vec2 StreetGraph::directionAt(int street, float distance) const {
    const StreetGeom& s = streets_.at(street);
    const std::size_t k = segmentAt(s, distance);
    return glm::normalize(s.centre[k + 1] - s.centre[k]);
}

glm::vec2 StreetGraph::pointAt(int street, float distance, float lateral) const {
    const StreetGeom& s = streets_.at(street);
    const std::size_t k = segmentAt(s, distance);
    const glm::vec2 d = glm::normalize(s.centre[k + 1] - s.centre[k]);
    // Within a millimetre of an inner vertex the offset is taken along the mean of the two
    // segments' rights and lengthened so the lane keeps its distance from both. For a right-angled
    // bend the dot product is 0.707, so a lateral of 3 becomes 4.24; the floor of 0.2 caps the
    // stretch at five times. Both k and k + 1 are tried, since rounding may leave distance just
    // short of the next vertex.
    for (std::size_t v : {k, k + 1}) {
        if (v == 0 || v + 1 >= s.centre.size() || std::abs(distance - s.stations[v]) >= 1e-3f) continue;
        const glm::vec2 din = glm::normalize(s.centre[v] - s.centre[v - 1]);
        const glm::vec2 m = glm::normalize(rightOf(din) + rightOf(glm::normalize(s.centre[v + 1] - s.centre[v])));
        return s.centre[v] + m * (lateral / std::max(0.2f, glm::dot(m, rightOf(din))));
    }
    return s.centre[k] + d * (distance - s.stations[k]) + rightOf(d) * lateral;
}

float StreetGraph::laneOffset(int street, Travel travel, int lane) const {
    const Street& s = town_.streets.at(street);
    // Lane 0 is next to the kerb and the highest number next to the median: with two lanes per
    // direction, lane 0 sits 1.5 lane widths beyond the median's edge and lane 1 half a width. The
    // sign puts backward traffic on the other side, its own right.
    const float o = s.median * 0.5f + (static_cast<float>(s.lanesPerDirection - lane) - 0.5f) * kLaneWidth;
    return travel == Travel::Forward ? o : -o;
}

std::vector<glm::vec3> StreetGraph::laneLine(int street, Travel travel, int lane) const {
    const StreetGeom& s = streets_.at(street);
    return travel == Travel::Forward ? laneLine(street, travel, lane, s.start, s.end)
                                     : laneLine(street, travel, lane, s.end, s.start);
}

// travel only picks the side of the road; the order of from and to sets which way the points run.
// Vertices strictly between the two are added, so an end falling on a vertex is not doubled.
std::vector<glm::vec3> StreetGraph::laneLine(int street, Travel travel, int lane, float from, float to) const {
    const StreetGeom& s = streets_.at(street);
    const float lateral = laneOffset(street, travel, lane);
    std::vector<glm::vec3> out;
    out.push_back(onGround(pointAt(street, from, lateral)));
    auto vertex = [&](std::size_t k) { out.push_back(onGround(pointAt(street, s.stations[k], lateral))); };
    if (from <= to) {
        for (std::size_t k = 1; k + 1 < s.centre.size(); ++k)
            if (s.stations[k] > from && s.stations[k] < to) vertex(k);
    } else {
        for (std::size_t k = s.centre.size() - 2; k >= 1; --k)
            if (s.stations[k] < from && s.stations[k] > to) vertex(k);
    }
    out.push_back(onGround(pointAt(street, to, lateral)));
    return out;
}

RoadPoint StreetGraph::roadPoint(int street, Travel travel, int lane, float distance) const {
    RoadPoint p;
    p.street = street;
    p.travel = travel;
    p.lane = std::clamp(lane, 0, laneCount(street) - 1);
    p.distance = distance;
    p.position = onGround(pointAt(street, distance, laneOffset(street, travel, p.lane)));
    const glm::vec2 d = directionAt(street, distance) * (travel == Travel::Forward ? 1.0f : -1.0f);
    p.heading = onGround(d);
    return p;
}

bool StreetGraph::straightBetween(int street, float from, float to) const {
    const StreetGeom& s = streets_.at(street);
    const float lo = std::min(from, to), hi = std::max(from, to);
    // Strict comparisons let a stretch touch an arc's end and still count as straight. The order
    // of from and to does not matter.
    for (std::size_t k = 0; k + 1 < s.centre.size(); ++k)
        if (s.bent[k] && s.stations[k + 1] > lo && s.stations[k] < hi) return false;
    return true;
}

int StreetGraph::armOf(int intersection, int street) const {
    const auto& arms = nodes_.at(intersection).arms;
    for (std::size_t i = 0; i < arms.size(); ++i)
        if (arms[i].street == street) return static_cast<int>(i);
    return -1;
}

int StreetGraph::streetBetween(int a, int b) const {
    const auto it = streetOfPair_.find(pairKey(a, b));
    return it == streetOfPair_.end() ? -1 : it->second;
}

float StreetGraph::stationOf(int street, Travel travel, float distanceFromStart) const {
    return travel == Travel::Forward ? distanceFromStart : length(street) - distanceFromStart;
}

StopLine StreetGraph::stopLine(int intersection, int arm) const {
    const Arm& a = nodes_.at(intersection).arms.at(arm);
    const Travel approach = reverse(a.outbound);
    const float back = a.mouth + kStopLineBack;
    // back is measured out from this intersection, hence the outbound way, while the line lies on
    // the side of the approaching lanes, hence side from approach. With a mouth of 8 m the line is
    // 12 m out and the pole 10.8 m out, 0.8 m beyond the kerb.
    const float station = stationOf(a.street, a.outbound, back);
    const Street& s = town_.streets.at(a.street);
    const float lanes = static_cast<float>(s.lanesPerDirection) * kLaneWidth;
    const float side = approach == Travel::Forward ? 1.0f : -1.0f;
    StopLine l;
    l.intersection = intersection;
    l.arm = arm;
    l.width = lanes;
    l.centre = onGround(pointAt(a.street, station, side * (s.median * 0.5f + lanes * 0.5f)));
    l.heading = onGround(-a.direction);
    l.pole = onGround(pointAt(a.street, stationOf(a.street, a.outbound, a.mouth + 2.8f), side * (a.halfRoad + 0.8f)));
    return l;
}

BayPlacement StreetGraph::bay(const BaySpot& spot) const {
    const Travel travel = travelAlongside(spot.side);
    const float side = travel == Travel::Forward ? 1.0f : -1.0f;
    const float along = travel == Travel::Forward ? 1.0f : -1.0f;
    BayPlacement b;
    b.centre = onGround(pointAt(spot.street, spot.distance, side * (halfRoad(spot.street) + BayShape::width * 0.5f)));
    const glm::vec2 d = directionAt(spot.street, spot.distance) * along;
    b.heading = onGround(d);
    b.kerbward = onGround(rightOf(d));
    // Entry comes before the centre in the direction of travel. Backward at distance 50, a span of
    // 20 would put the entry at 60 and the exit at 40.
    b.entry = roadPoint(spot.street, travel, 0, spot.distance - along * BayShape::span() * 0.5f);
    b.exit = roadPoint(spot.street, travel, 0, spot.distance + along * BayShape::span() * 0.5f);
    return b;
}

RoadPoint StreetGraph::nearestRoadPoint(const glm::vec3& position) const {
    const glm::vec2 p(position.x, position.z);
    int bestStreet = -1;
    float bestScore = std::numeric_limits<float>::max(), bestStation = 0.0f, bestLateral = 0.0f;
    for (std::size_t i = 0; i < streets_.size(); ++i) {
        const StreetGeom& s = streets_[i];
        const float half = halfRoad(static_cast<int>(i));
        for (std::size_t k = 0; k + 1 < s.centre.size(); ++k) {
            // Only the street's own road counts: a segment is cut to the part between the mouths,
            // and one lying wholly in an intersection is passed over.
            const float lo = std::max(s.stations[k], s.start), hi = std::min(s.stations[k + 1], s.end);
            if (lo > hi) continue;
            const glm::vec2 d = glm::normalize(s.centre[k + 1] - s.centre[k]);
            const float t = std::clamp(glm::dot(p - s.centre[k], d) + s.stations[k], lo, hi);
            const glm::vec2 q = s.centre[k] + d * (t - s.stations[k]);
            // The score below adds 1000 for each metre outside the road. A point 6 m from the
            // centre line of a road with half width 7 scores 6, while 4 m from one with half width
            // 3.5 scores 504, so the first wins.
            const float dist = glm::length(p - q);
            // Inside a wide street beats beside a narrow one.
            const float score = std::max(0.0f, dist - half) * 1000.0f + dist;
            if (score < bestScore) {
                bestScore = score;
                bestStreet = static_cast<int>(i);
                bestStation = t;
                bestLateral = glm::dot(p - q, rightOf(d));
            }
        }
    }
    if (bestStreet < 0) return {};
    const Street& s = town_.streets[bestStreet];
    const Travel travel = bestLateral >= 0.0f ? Travel::Forward : Travel::Backward;
    const float fromCentre = std::abs(bestLateral) - s.median * 0.5f;
    // Counts lanes out from the median, then the next line turns that into the numbering from the
    // kerb: with two lanes, the inner one is 0 here and lane 1 in the result. The clamp covers a
    // point on the median or beyond the kerb.
    const int fromInside = std::clamp(static_cast<int>(std::floor(fromCentre / kLaneWidth)), 0, s.lanesPerDirection - 1);
    return roadPoint(bestStreet, travel, s.lanesPerDirection - 1 - fromInside, bestStation);
}

std::vector<glm::vec3> StreetGraph::turnPoints(int inStreet, Travel inTravel, int inLane, int outStreet, Travel outTravel,
                                               int outLane) const {
    const StreetGeom& si = streets_.at(inStreet);
    const StreetGeom& so = streets_.at(outStreet);
    const RoadPoint a = roadPoint(inStreet, inTravel, inLane, inTravel == Travel::Forward ? si.end : si.start);
    const RoadPoint b = roadPoint(outStreet, outTravel, outLane, outTravel == Travel::Forward ? so.start : so.end);
    const glm::vec2 p0(a.position.x, a.position.z), p1(b.position.x, b.position.z);
    const glm::vec2 d0(a.heading.x, a.heading.z), d1(b.heading.x, b.heading.z);
    glm::vec2 control = (p0 + p1) * 0.5f;
    const float den = cross(d0, d1);
    if (std::abs(den) > 0.15f) {
        // Where the incoming lane, carried on, meets the outgoing lane carried back.
        const float t = cross(p1 - p0, d1) / den;
        const float u = cross(p1 - p0, d0) / den;
        if (t > 0.0f && u > 0.0f) control = p0 + d0 * t;
    }
    std::vector<glm::vec3> out;
    constexpr int kSteps = 6;
    // Leaves out both ends (t runs from 1/6 to 5/6): the lane points that callers add before and
    // after already hold them.
    for (int k = 1; k < kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        const glm::vec2 q = (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * control + t * t * p1;
        out.push_back(onGround(q));
    }
    return out;
}

namespace {
// Appends the lane points of `line` (first point included), with extra points so that none are
// more than `step` apart.
void appendSubdivided(std::vector<glm::vec3>& out, const std::vector<glm::vec3>& line, float step) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            const glm::vec3 d = line[i] - line[i - 1];
            // A 25 m piece at step 10 is cut in 3, adding points at 8.33 and 16.67 m. Two equal
            // points give 0 pieces, so nothing is divided by zero.
            const int pieces = static_cast<int>(std::ceil(glm::length(d) / step));
            for (int k = 1; k < pieces; ++k) out.push_back(line[i - 1] + d * (static_cast<float>(k) / static_cast<float>(pieces)));
        }
        out.push_back(line[i]);
    }
}
}  // namespace

// Dijkstra over street-and-way states, where endCost is the least distance driven to reach the far
// end of a street. The destination is priced apart, part-way along its street, because that
// street's end need not be reached.
std::optional<Route> StreetGraph::shortestRoute(const RoadPoint& from, const RoadPoint& to, int lane) const {
    if (from.street < 0 || to.street < 0) return std::nullopt;
    const int count = static_cast<int>(streets_.size());
    auto id = [](int street, Travel t) { return street * 2 + (t == Travel::Forward ? 0 : 1); };
    auto startOf = [&](int street, Travel t) { return t == Travel::Forward ? streets_[street].start : streets_[street].end; };
    auto endOf = [&](int street, Travel t) { return t == Travel::Forward ? streets_[street].end : streets_[street].start; };
    auto endNode = [&](int street, Travel t) { return t == Travel::Forward ? town_.streets[street].to : town_.streets[street].from; };
    auto roadLength = [&](int street) { return streets_[street].end - streets_[street].start; };
    auto ahead = [](Travel t, float a, float b) { return t == Travel::Forward ? b - a : a - b; };

    const int source = id(from.street, from.travel), target = id(to.street, to.travel);
    float best = std::numeric_limits<float>::infinity();
    int bestVia = -2;  // -1: straight along the first street; otherwise the state turned from
    // A destination behind the start on the same street and way fails this test and is reached
    // only by driving round and entering the street again.
    if (source == target && ahead(from.travel, from.distance, to.distance) >= 0.0f) {
        best = ahead(from.travel, from.distance, to.distance);
        bestVia = -1;
    }
    std::vector<float> endCost(static_cast<std::size_t>(count) * 2, std::numeric_limits<float>::infinity());
    std::vector<int> previous(endCost.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // Forward from station 30 on a road ending at 92, the first leg costs 62. A start past the
    // road's end, within the intersection, costs 0 rather than less.
    endCost[source] = std::max(0.0f, ahead(from.travel, from.distance, endOf(from.street, from.travel)));
    open.push({endCost[source], source});
    while (!open.empty()) {
        const auto [cost, state] = open.top();
        open.pop();
        // A state is pushed again when a cheaper way is found, so dearer leftovers are dropped
        // here, as is anything that already costs as much as the best full route.
        if (cost > endCost[state] || cost >= best) continue;
        const int street = state / 2;
        const Travel travel = state % 2 == 0 ? Travel::Forward : Travel::Backward;
        const int node = endNode(street, travel);
        const int arrivingArm = armOf(node, street);
        const auto& arms = nodes_[node].arms;
        for (std::size_t i = 0; i < arms.size(); ++i) {
            if (static_cast<int>(i) == arrivingArm) continue;  // no turning round at a junction
            const Arm& arm = arms[i];
            const int next = id(arm.street, arm.outbound);
            const glm::vec3 a = roadPoint(street, travel, lane, endOf(street, travel)).position;
            const glm::vec3 b = roadPoint(arm.street, arm.outbound, lane, startOf(arm.street, arm.outbound)).position;
            const float enter = cost + glm::length(b - a);
            if (next == target) {
                const float total = enter + ahead(to.travel, startOf(to.street, to.travel), to.distance);
                if (total < best) {
                    best = total;
                    bestVia = state;
                }
            }
            const float leave = enter + roadLength(arm.street);
            if (leave < endCost[next]) {
                endCost[next] = leave;
                previous[next] = state;
                open.push({leave, next});
            }
        }
    }
    if (bestVia == -2) return std::nullopt;

    Route route;
    std::vector<int> chain;
    // previous leads from bestVia back to the source, so the chain is built from the end and
    // reversed. target is added by itself because bestVia, not previous, records how it was
    // entered; it may be the source's own state when the route comes round again.
    if (bestVia >= 0) {
        chain.push_back(target);
        for (int s = bestVia; s >= 0; s = s == source ? -1 : previous[s]) chain.push_back(s);
        std::reverse(chain.begin(), chain.end());
    } else {
        chain.push_back(source);
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const int street = chain[i] / 2;
        const Travel travel = chain[i] % 2 == 0 ? Travel::Forward : Travel::Backward;
        route.legs.push_back({street, travel});
        const float a = i == 0 ? from.distance : startOf(street, travel);
        const float b = i + 1 == chain.size() ? to.distance : endOf(street, travel);
        std::vector<glm::vec3> line = laneLine(street, travel, lane, a, b);
        // The given points may lie in another lane than the one followed, so the route's ends are
        // set to their exact positions.
        if (i == 0) line.front() = from.position;
        if (i + 1 == chain.size()) line.back() = to.position;
        appendSubdivided(route.points, line, kRouteStep);
        if (i + 1 < chain.size()) {
            const int next = chain[i + 1];
            const auto turn = turnPoints(street, travel, lane, next / 2, next % 2 == 0 ? Travel::Forward : Travel::Backward, lane);
            route.points.insert(route.points.end(), turn.begin(), turn.end());
        }
    }
    return route;
}

bool Reachable::reaches(const RoadPoint& to) const {
    if (to.street < 0 || from.street < 0) return false;
    const int state = stateOf(to.street, to.travel);
    // An entered street is driven from its beginning, so the whole of it is in reach. The size
    // test lets a Reachable with an empty table answer too.
    if (static_cast<std::size_t>(state) < entered.size() && entered[state]) return true;
    // Further along the lane it starts on.
    const float ahead = from.travel == Travel::Forward ? to.distance - from.distance : from.distance - to.distance;
    return state == stateOf(from.street, from.travel) && ahead >= 0.0f;
}

Reachable StreetGraph::reachableFrom(const RoadPoint& from) const {
    Reachable r;
    r.from = from;
    r.entered.assign(streets_.size() * 2, false);
    if (from.street < 0) return r;
    // The start is not marked as entered: what lies behind it is in reach only if the search comes
    // back in at the street's beginning. States are marked when pushed, which bounds the work on
    // towns with loops. The turning rule matches shortestRoute.
    std::vector<int> open{stateOf(from.street, from.travel)};
    while (!open.empty()) {
        const int state = open.back();
        open.pop_back();
        const int street = state / 2;
        const Travel travel = state % 2 == 0 ? Travel::Forward : Travel::Backward;
        const int node = travel == Travel::Forward ? town_.streets[street].to : town_.streets[street].from;
        const int arriving = armOf(node, street);
        const auto& arms = nodes_[node].arms;
        for (std::size_t i = 0; i < arms.size(); ++i) {
            if (static_cast<int>(i) == arriving) continue;  // no turning round at a junction
            const int next = stateOf(arms[i].street, arms[i].outbound);
            if (r.entered[next]) continue;
            r.entered[next] = true;
            open.push_back(next);
        }
    }
    return r;
}

TrafficLoop StreetGraph::trafficLoop(const TrafficRoute& route) const {
    TrafficLoop loop;
    const std::size_t n = route.intersections.size();
    struct Leg {
        int street;
        Travel travel;
        int lane;
    };
    std::vector<Leg> legs;
    for (std::size_t i = 0; i < n; ++i) {
        // The last intersection joins back to the first. If a pair has no street between them, the
        // whole loop is given up and comes back empty.
        const int a = route.intersections[i], b = route.intersections[(i + 1) % n];
        const int street = streetBetween(a, b);
        if (street < 0) return {};
        const Travel travel = town_.streets[street].from == a ? Travel::Forward : Travel::Backward;
        legs.push_back({street, travel, laneCount(street) - 1});
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Leg& leg = legs[i];
        const Leg& next = legs[(i + 1) % n];
        const int node = route.intersections[(i + 1) % n];
        const StreetGeom& s = streets_[leg.street];
        const bool fwd = leg.travel == Travel::Forward;
        const float start = fwd ? s.start : s.end, end = fwd ? s.end : s.start;
        const float stop = fwd ? end - kStopLineBack : end + kStopLineBack;
        appendSubdivided(loop.points, laneLine(leg.street, leg.travel, leg.lane, start, stop), kRouteStep);
        // Must come before the road's end is added: the last point now is the one at the stop
        // line, the same distance behind the mouth as stopLine uses, and its index is what the
        // signal refers to.
        loop.signals.push_back({loop.points.size() - 1, node, armOf(node, leg.street)});
        loop.points.push_back(roadPoint(leg.street, leg.travel, leg.lane, end).position);
        const auto turn = turnPoints(leg.street, leg.travel, leg.lane, next.street, next.travel, next.lane);
        loop.points.insert(loop.points.end(), turn.begin(), turn.end());
    }
    return loop;
}

RoadPoint StreetGraph::spawnPoint() const {
    const SpawnPoint& s = town_.spawn;
    // Lane 0 is the one next to the kerb.
    return roadPoint(s.street, s.travel, 0, s.distance);
}

}  // namespace game::content
