// Lots along every street side, tried one after another from the corner and kept where they clear
// the streets, the parks, the school yard and the buildings already placed; then trees where
// nothing stands.
#include "content/town_blocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::content {
namespace {

// A small generator of our own, so that the town does not change with the standard library.
struct Lcg {
    // The whole sequence hangs on this one value: each draw moves it on, so adding, dropping or
    // reordering a draw changes everything placed after it.
    std::uint32_t state;
    float next() {
        // Unsigned overflow wraps, which the generator relies on. Dropping the low 8 bits leaves
        // 24, as many as a float holds exactly, so the result runs from 0 to 16777215/16777216 and
        // never rounds up to 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    std::uint32_t bits() {
        next();
        return state;
    }
};

constexpr float kSetback = 2.0f;       // front gardens between the pavement and the houses
constexpr float kBuildingGap = 1.0f;

float segmentDistance(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    const glm::vec2 d = b - a;
    const float l2 = glm::dot(d, d);
    // The nearest point is clamped to the segment's ends. A segment of zero length gives t = 0 and
    // so the plain distance to `a`, which lets callers pass a single point as a segment.
    const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + d * t));
}

bool segmentsCross(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) {
    auto side = [](const glm::vec2& p, const glm::vec2& q, const glm::vec2& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // Each segment must have its ends on opposite sides of the other's line. For (0,0)-(2,0) and
    // (1,-1)-(1,1) the pairs are 2, -2 and -2, 2, so they cross. Parallel or zero-length segments
    // give equal signs and count as not crossing; distanceTo() then settles them by distance.
    const float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Everything a lot must keep clear of.
struct Obstacles {
    struct Corridor {
        std::vector<glm::vec2> line;
        // Centre line to the nearest a house may stand: half the road, the pavement and the
        // setback.
        float half;
    };
    std::vector<Corridor> streets;
    std::vector<std::pair<glm::vec2, float>> discs;
    std::vector<GroundRect> areas;
    std::vector<GroundRect> placed;
    glm::vec2 lo{0.0f}, hi{0.0f};

    bool clear(const GroundRect& r) const {
        // The two bits of k pick the signs of the two axes. The town is an upright box, so four
        // corners inside it mean the whole lot is inside.
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 c = r.centre + r.axisX() * (r.half.x * ((k & 1) ? 1.0f : -1.0f)) +
                                r.axisZ() * (r.half.y * ((k & 2) ? 1.0f : -1.0f));
            if (c.x < lo.x || c.y < lo.y || c.x > hi.x || c.y > hi.y) return false;
        }
        // Radius of the circle around the lot, for the cheap tests that come before the exact
        // ones.
        const float reach = glm::length(r.half);
        for (const Corridor& s : streets)
            for (size_t i = 1; i < s.line.size(); ++i) {
                // Far segments cannot touch: skip them before the exact test.
                if (segmentDistance(s.line[i - 1], s.line[i], r.centre) > reach + s.half) continue;
                if (distanceTo(r, s.line[i - 1], s.line[i]) < s.half) return false;
            }
        // The disc's centre goes in as both ends of a segment, so distanceTo() gives the distance
        // to a point, 0 when it lies within the lot.
        for (const auto& [c, radius] : discs)
            if (glm::length(c - r.centre) < radius + reach && distanceTo(r, c, c) < radius) return false;
        for (const GroundRect& a : areas)
            if (overlap(a, r, 1.0f)) return false;
        // The circle test includes the gap too; without it, lots that stand close but do not touch
        // would skip the exact test.
        for (const GroundRect& b : placed)
            if (glm::length(b.centre - r.centre) < reach + glm::length(b.half) + kBuildingGap && overlap(b, r, kBuildingGap))
                return false;
        return true;
    }
};

}  // namespace

glm::vec2 GroundRect::axisX() const {
    const float h = glm::radians(heading);
    // At heading 90 this is (0, -1) and axisZ() is (1, 0). A heading made with atan2(x, z)
    // therefore turns axisZ() to point along (x, z), which the layout below relies on.
    return {std::cos(h), -std::sin(h)};
}
glm::vec2 GroundRect::axisZ() const {
    const float h = glm::radians(heading);
    return {std::sin(h), std::cos(h)};
}
bool GroundRect::contains(const glm::vec2& p, float margin) const {
    const glm::vec2 d = p - centre;
    return std::abs(glm::dot(d, axisX())) <= half.x + margin && std::abs(glm::dot(d, axisZ())) <= half.y + margin;
}

GroundRect rectOf(const Area& a) { return {a.centre, a.size * 0.5f, a.heading}; }
// The ground's second coordinate is z, so the depth is size.z; size.y is the height.
GroundRect rectOf(const BuildingLot& b) { return {b.centre, glm::vec2(b.size.x, b.size.z) * 0.5f, b.heading}; }

bool overlap(const GroundRect& a, const GroundRect& b, float gap) {
    // Two rectangles are apart exactly when their shadows on one of their four side directions are
    // apart. `ra` and `rb` are half the shadows' lengths. With both 5 and the centres 10.5 apart,
    // a gap of 0 finds them separate, while a gap of 1 (10.5 against 11) counts as overlap.
    // Touching counts as overlap as well.
    const glm::vec2 axes[4] = {a.axisX(), a.axisZ(), b.axisX(), b.axisZ()};
    const glm::vec2 d = b.centre - a.centre;
    for (const glm::vec2& n : axes) {
        const float ra = a.half.x * std::abs(glm::dot(a.axisX(), n)) + a.half.y * std::abs(glm::dot(a.axisZ(), n));
        const float rb = b.half.x * std::abs(glm::dot(b.axisX(), n)) + b.half.y * std::abs(glm::dot(b.axisZ(), n));
        if (std::abs(glm::dot(d, n)) > ra + rb + gap) return false;
    }
    return true;
}

float distanceTo(const GroundRect& r, const glm::vec2& p, const glm::vec2& q) {
    // Catches a segment lying wholly inside, which crosses no edge and would otherwise get a
    // distance above 0.
    if (r.contains(p) || r.contains(q)) return 0.0f;
    glm::vec2 c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = r.centre + r.axisX() * (r.half.x * ((k == 1 || k == 2) ? 1.0f : -1.0f)) +
               r.axisZ() * (r.half.y * (k >= 2 ? 1.0f : -1.0f));
    float best = std::numeric_limits<float>::max();
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 &a = c[k], &b = c[(k + 1) % 4];
        if (segmentsCross(a, b, p, q)) return 0.0f;
        // When nothing crosses, the shortest distance starts at an end of the segment or at a
        // corner. `b` needs no test here, being the next edge's `a`.
        best = std::min({best, segmentDistance(a, b, p), segmentDistance(a, b, q), segmentDistance(p, q, a)});
    }
    return best;
}

TownBlocks layOutTownBlocks(const StreetGraph& graph) {
    const TownDescription& town = graph.town();
    TownBlocks out;
    out.edgeMin = graph.boundsMin() - glm::vec2(town.edgeMargin);
    out.edgeMax = graph.boundsMax() + glm::vec2(town.edgeMargin);
    // One generator serves the houses and then the trees, so a change to the houses' draws moves
    // the trees too.
    Lcg rng{town.buildingSeed * 2654435761u + 12345u};

    Obstacles ob;
    ob.lo = out.edgeMin + glm::vec2(3.0f);
    ob.hi = out.edgeMax - glm::vec2(3.0f);
    for (size_t i = 0; i < town.streets.size(); ++i) {
        const int s = static_cast<int>(i);
        ob.streets.push_back({graph.centreLine(s), graph.halfRoad(s) + town.streets[i].pavementWidth + kSetback});
    }
    for (size_t n = 0; n < town.intersections.size(); ++n) {
        // The widest arm sets the disc, which covers the corners between the streets' corridors:
        // 3.5 m of half road, 3 m of pavement and the setback give 8.5 m.
        float r = 0.0f;
        for (const Arm& a : graph.arms(static_cast<int>(n))) r = std::max(r, a.halfRoad + a.pavement);
        ob.discs.push_back({town.intersections[n].position, r + kSetback});
    }
    // The bays are cut into the pavement: the houses behind them stand back further.
    std::vector<BaySpot> bays;
    for (const StopZone& z : town.stopZones) bays.push_back(z.bay);
    bays.push_back(town.finalStop.bay);
    for (const BaySpot& b : bays) {
        const BayPlacement p = graph.bay(b);
        const float pave = town.streets[b.street].pavementWidth;
        GroundRect r;
        // Shifted towards the kerb so the area covers the bay, a pavement's width behind it and
        // the setback. With a 3 m pavement the shift is 2.5 and the half width 4.2, reaching from
        // 1.7 m on the lane side of the bay's middle to 6.7 m on the kerb side.
        r.centre = glm::vec2(p.centre.x, p.centre.z) + glm::vec2(p.kerbward.x, p.kerbward.z) * (pave * 0.5f + kSetback * 0.5f);
        r.half = {BayShape::width * 0.5f + pave * 0.5f + kSetback * 0.5f, BayShape::span() * 0.5f};
        r.heading = glm::degrees(std::atan2(p.heading.x, p.heading.z));
        ob.areas.push_back(r);
    }
    for (const Area& a : town.parks) ob.areas.push_back(rectOf(a));
    ob.areas.push_back(rectOf(town.finalStop.schoolYard));

    // Taller houses towards the middle of the town.
    const glm::vec2 middle = (graph.boundsMin() + graph.boundsMax()) * 0.5f;
    const float spread = glm::length(graph.boundsMax() - graph.boundsMin()) * 0.5f;
    for (size_t i = 0; i < town.streets.size(); ++i) {
        const int s = static_cast<int>(i);
        const float length = graph.length(s);
        for (float side : {1.0f, -1.0f}) {
            // The extra 0.3 m keeps a front on a straight street from failing the test against its
            // own corridor through rounding.
            const float front = graph.halfRoad(s) + town.streets[i].pavementWidth + kSetback + 0.3f;
            float at = 2.0f;
            while (at < length - 4.0f) {
                const float width = rng.range(11.0f, 24.0f);
                float depth = rng.range(10.0f, 20.0f);
                const float mid = at + width * 0.5f;
                // The lot is placed by its middle, which must still lie on the street.
                if (mid > length) break;
                const glm::vec2 dir = graph.directionAt(s, mid);
                const glm::vec2 out2 = glm::vec2(dir.y, -dir.x) * side;  // away from the street
                bool placed = false;
                // A lot that does not fit gets a second try about the same middle, smaller: 20 by
                // 16 m becomes 14 by 10.4 m. The centre is worked out again from the new depth, so
                // the front stays on its line.
                for (int attempt = 0; attempt < 2 && !placed; ++attempt) {
                    BuildingLot lot;
                    lot.centre = graph.pointAt(s, mid, side * (front + depth * 0.5f));
                    // Turns +z away from the street, which leaves the door's -z face towards it.
                    lot.heading = glm::degrees(std::atan2(out2.x, out2.y));
                    const float central = 1.0f - std::clamp(glm::length(lot.centre - middle) / spread, 0.0f, 1.0f);
                    // The square keeps tall houses close to the middle: the upper limit is 31 m
                    // there, 14.5 m halfway out and 9 m at the rim.
                    lot.size = {width * (attempt ? 0.7f : 1.0f), rng.range(6.0f, 9.0f + 22.0f * central * central), depth};
                    lot.seed = rng.bits();
                    const GroundRect r = rectOf(lot);
                    if (ob.clear(r)) {
                        // Must be recorded at once: later lots, also those of other streets, are
                        // tested against it, and so are the courtyard trees.
                        ob.placed.push_back(r);
                        out.buildings.push_back(lot);
                        at += lot.size.x + rng.range(1.0f, 5.0f);
                        placed = true;
                    }
                    depth *= 0.65f;
                }
                // Moves on even without a house, so the loop ends, and tries a new random size 3 m
                // further.
                if (!placed) at += 3.0f;
            }
        }
    }

    // Trees in the courtyards and round the edge where nothing else stands.
    auto freeForTree = [&](const glm::vec2& p) {
        for (const auto& c : ob.streets)
            for (size_t k = 1; k < c.line.size(); ++k)
                if (segmentDistance(c.line[k - 1], c.line[k], p) < c.half + 1.0f) return false;
        for (const auto& [c, radius] : ob.discs)
            if (glm::length(p - c) < radius + 1.0f) return false;
        // These areas include the parks, which get their own trees below.
        for (const GroundRect& r : ob.areas)
            if (r.contains(p, 1.0f)) return false;
        for (const GroundRect& r : ob.placed)
            if (r.contains(p, 2.5f)) return false;
        return true;
    };
    const float step = 9.0f;
    for (float x = out.edgeMin.x + 4.0f; x < out.edgeMax.x - 4.0f; x += step)
        for (float z = out.edgeMin.y + 4.0f; z < out.edgeMax.y - 4.0f; z += step) {
            // Shifts of up to 3 m on a 9 m grid leave neighbours at least 3 m apart, and the 4 m
            // inset keeps them inside the edge.
            const glm::vec2 p(x + rng.range(-3.0f, 3.0f), z + rng.range(-3.0f, 3.0f));
            const float keep = rng.next();
            if (keep > 0.45f || !freeForTree(p)) continue;
            out.trees.push_back({p, rng.range(5.0f, 9.0f), rng.bits()});
        }
    // A row of trees on every median.
    for (size_t i = 0; i < town.streets.size(); ++i) {
        if (town.streets[i].median < 3.0f) continue;
        const int s = static_cast<int>(i);
        // These stand on the centre line, within the street's corridor, so freeForTree() would
        // refuse them and is not asked.
        for (float at = graph.roadStart(s) + 6.0f; at < graph.roadEnd(s) - 5.0f; at += 11.0f)
            out.trees.push_back({graph.pointAt(s, at), rng.range(5.5f, 7.5f), rng.bits()});
    }
    // Parks: trees scattered over the lawn, thinner towards the middle where the paths cross.
    for (const Area& a : town.parks) {
        const GroundRect r = rectOf(a);
        // One try for each 140 square metres. Tries that land on a path or the pond are not
        // repeated, so n is an upper limit.
        const int n = static_cast<int>(a.size.x * a.size.y / 140.0f);
        for (int k = 0; k < n; ++k) {
            const glm::vec2 local(rng.range(-r.half.x + 3.0f, r.half.x - 3.0f), rng.range(-r.half.y + 3.0f, r.half.y - 3.0f));
            if (std::abs(local.x) < 3.0f || std::abs(local.y) < 3.0f) continue;  // the paths
            // Dividing by the half size makes this an ellipse that follows the park's shape: 13.5
            // by 9 m from the middle in a 60 by 40 m park.
            if (glm::length(local / r.half) < 0.45f) continue;                       // the pond
            out.trees.push_back({r.centre + r.axisX() * local.x + r.axisZ() * local.y, rng.range(5.0f, 10.0f), rng.bits()});
        }
    }
    // A band of woods outside the edge, so the town does not end at a cliff of fog.
    for (float x = out.edgeMin.x - 40.0f; x < out.edgeMax.x + 40.0f; x += 8.0f)
        for (float z = out.edgeMin.y - 40.0f; z < out.edgeMax.y + 40.0f; z += 8.0f) {
            // The 3 m matches the random shift below, so no tree of the band can be moved back
            // across the edge.
            const bool outside = x < out.edgeMin.x - 3.0f || z < out.edgeMin.y - 3.0f || x > out.edgeMax.x + 3.0f ||
                                 z > out.edgeMax.y + 3.0f;
            const float keep = rng.next();
            if (!outside || keep > 0.6f) continue;
            out.trees.push_back({{x + rng.range(-3.0f, 3.0f), z + rng.range(-3.0f, 3.0f)}, rng.range(6.0f, 11.0f), rng.bits()});
        }
    return out;
}

}  // namespace game::content
