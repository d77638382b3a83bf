// Street and intersection meshes. A street is cut into pieces at its own points, at the bays'
// tapers and at the ends of every marking, so that each piece is a flat quad between two
// cross-sections of the street.
#include "content/town_street_meshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/palette.h"

namespace game::content {
namespace {

using engine::render::MeshBuilder;
namespace pal = palette;

constexpr float kKerb = 0.15f;    // pavement height
constexpr float kMark = 0.015f;   // paint just above the asphalt
constexpr float kMedian = 0.25f;  // a boulevard's planted median stands a little higher
constexpr float kZebraFrom = 0.5f, kZebraTo = 3.3f;  // beyond the mouth
constexpr float kStopLine = 4.0f;                    // the stop line behind the mouth
const glm::vec4 kMedianGrass{0.36f, 0.58f, 0.27f, 1.0f};

glm::vec3 at(const glm::vec2& p, float y) { return {p.x, y, p.y}; }

// A quad facing up whichever way its corners go round.
void upQuad(MeshBuilder& b, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, const glm::vec4& c) {
    if (glm::cross(p1 - p0, p2 - p0).y < 0.0f) std::swap(p1, p3);
    b.quad(p0, p1, p2, p3, c);
}
void upTriangle(MeshBuilder& b, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, const glm::vec4& c) {
    if (glm::cross(p1 - p0, p2 - p0).y < 0.0f) std::swap(p1, p2);
    b.triangle(p0, p1, p2, c);
}
// A vertical face from p to q between two heights, facing away from `inside`.
void wall(MeshBuilder& b, const glm::vec2& p, const glm::vec2& q, float y0, float y1, const glm::vec2& inside,
          const glm::vec4& c) {
    glm::vec3 a = at(p, y0), d = at(q, y0), e = at(q, y1), f = at(p, y1);
    const glm::vec3 n = glm::cross(d - a, f - a);
    const glm::vec2 mid = (p + q) * 0.5f;
    if (glm::dot(glm::vec2(n.x, n.z), mid - inside) < 0.0f) {
        std::swap(a, d);
        std::swap(e, f);
    }
    b.quad(a, d, e, f, c);
}

class StreetPainter {
public:
    StreetPainter(MeshBuilder& b, MeshBuilder& lamps, MeshBuilder& farLamps, const StreetGraph& g, int street,
                  const std::vector<BaySpot>& bays)
        : b_(b), lamps_(lamps), farLamps_(farLamps), g_(g), street_(street), s_(g.town().streets.at(street)) {
        for (const BaySpot& spot : bays)
            if (spot.street == street) bays_.push_back(spot);
        start_ = g.roadStart(street);
        end_ = g.roadEnd(street);
        half_ = g.halfRoad(street);
        for (float st : g.stations(street))
            if (st > start_ && st < end_) cuts_.push_back(st);
        for (const BaySpot& bay : bays_)
            for (float k : {-BayShape::span() * 0.5f, -BayShape::length * 0.5f, BayShape::length * 0.5f, BayShape::span() * 0.5f})
                cuts_.push_back(bay.distance + k);
        cuts_.push_back(start_);
        cuts_.push_back(end_);
        std::sort(cuts_.begin(), cuts_.end());
    }

    void paint() {
        surface();
        markings();
        lamps();
    }

private:
    glm::vec2 p(float s, float lateral) const { return g_.pointAt(street_, s, lateral); }
    // The cuts strictly between a and b, with a and b themselves.
    std::vector<float> span(float a, float b) const {
        std::vector<float> out{a};
        for (float c : cuts_)
            if (c > a + 1e-3f && c < b - 1e-3f) out.push_back(c);
        out.push_back(b);
        return out;
    }
    // How far the kerb on `side` (+1 right, -1 left) stands out from the road's edge at s.
    float indent(float s, float side) const {
        float w = 0.0f;
        for (const BaySpot& bay : bays_) {
            if ((bay.side == StreetSide::Right) != (side > 0.0f)) continue;
            const float u = std::abs(s - bay.distance) - BayShape::length * 0.5f;
            if (u <= 0.0f) w = BayShape::width;
            else if (u < BayShape::taper) w = std::max(w, BayShape::width * (1.0f - u / BayShape::taper));
        }
        return w;
    }
    float kerb(float s, float side) const { return half_ + indent(s, side); }

    // A painted band between two distances and two lateral offsets.
    void band(float a, float b, float lat0, float lat1, const glm::vec4& c, float y = kMark) {
        const auto st = span(a, b);
        for (size_t i = 1; i < st.size(); ++i)
            upQuad(b_, at(p(st[i - 1], lat0), y), at(p(st[i], lat0), y), at(p(st[i], lat1), y), at(p(st[i - 1], lat1), y), c);
    }
    void line(float a, float b, float lat, float width, const glm::vec4& c) { band(a, b, lat - width * 0.5f, lat + width * 0.5f, c); }
    void dashed(float a, float b, float lat, float width, float dash, float gap, const glm::vec4& c) {
        for (float s = a; s + dash <= b; s += dash + gap) line(s, s + dash, lat, width, c);
    }

    void surface() {
        const auto st = span(start_, end_);
        const float pave = s_.pavementWidth;
        for (size_t i = 1; i < st.size(); ++i) {
            const float a = st[i - 1], b = st[i];
            upQuad(b_, at(p(a, -kerb(a, -1)), 0), at(p(b, -kerb(b, -1)), 0), at(p(b, kerb(b, 1)), 0), at(p(a, kerb(a, 1)), 0),
                   pal::asphalt);
            for (float side : {1.0f, -1.0f}) {
                const float ka = kerb(a, side), kb = kerb(b, side);
                const glm::vec2 ia = p(a, side * ka), ib = p(b, side * kb);
                const glm::vec2 oa = p(a, side * (ka + pave)), ob = p(b, side * (kb + pave));
                upQuad(b_, at(ia, kKerb), at(ib, kKerb), at(ob, kKerb), at(oa, kKerb), pal::sidewalk);
                wall(b_, ia, ib, 0.0f, kKerb, (oa + ob) * 0.5f, pal::kerb);
                wall(b_, oa, ob, -0.05f, kKerb, (ia + ib) * 0.5f, pal::kerb);
                // Slab joints across the pavement every few metres.
                if (std::floor(a / 2.5f) != std::floor(b / 2.5f) || i == 1) {
                    const float j = std::floor(b / 2.5f) * 2.5f;
                    if (j > a && j < b) band(j - 0.03f, j + 0.03f, side * (kerb(j, side) + 0.1f), side * (kerb(j, side) + pave), pal::kerb, kKerb + 0.004f);
                }
            }
            if (s_.median > 0.0f) {
                const float m = s_.median * 0.5f;
                upQuad(b_, at(p(a, -m), kMedian), at(p(b, -m), kMedian), at(p(b, m), kMedian), at(p(a, m), kMedian), kMedianGrass);
                wall(b_, p(a, m), p(b, m), 0.0f, kMedian, p(a, 0), pal::kerb);
                wall(b_, p(a, -m), p(b, -m), 0.0f, kMedian, p(a, 0), pal::kerb);
            }
        }
        // The median's ends, where it stops short of the zebra crossings.
        if (s_.median > 0.0f) {
            const float m = s_.median * 0.5f;
            for (float s : {start_, end_}) wall(b_, p(s, -m), p(s, m), 0.0f, kMedian, p((start_ + end_) * 0.5f, 0), pal::kerb);
        }
    }

    void markings() {
        const float lanes = static_cast<float>(s_.lanesPerDirection);
        const float m = s_.median * 0.5f;
        const float a = start_ + kStopLine + 0.3f, b = end_ - kStopLine - 0.3f;
        if (s_.median <= 0.0f) {
            if (s_.lanesPerDirection == 1) {
                dashed(a, b, 0.0f, 0.15f, 3.0f, 3.0f, pal::laneYellow);
            } else {
                line(a, b, -0.15f, 0.12f, pal::laneYellow);
                line(a, b, 0.15f, 0.12f, pal::laneYellow);
            }
        }
        for (int lane = 1; lane < s_.lanesPerDirection; ++lane)
            for (float side : {1.0f, -1.0f})
                dashed(a, b, side * (m + kLaneWidth * static_cast<float>(lane)), 0.12f, 3.0f, 5.0f, pal::laneWhite);
        // Edge lines, broken where a bay opens.
        for (float side : {1.0f, -1.0f}) {
            float from = start_ + kZebraTo;
            for (const BaySpot& bay : bays_) {
                if ((bay.side == StreetSide::Right) != (side > 0.0f)) continue;
                const float lo = bay.distance - BayShape::span() * 0.5f, hi = bay.distance + BayShape::span() * 0.5f;
                if (lo > from) line(from, lo, side * (half_ - 0.3f), 0.15f, pal::laneWhite);
                // The bay's own edge: a dashed line where the bus leaves the lane.
                dashed(lo, hi, side * (half_ + 0.1f), 0.15f, 1.0f, 1.0f, pal::laneYellow);
                from = std::max(from, hi);
            }
            if (from < end_ - kZebraTo) line(from, end_ - kZebraTo, side * (half_ - 0.3f), 0.15f, pal::laneWhite);
        }
        // Zebra crossings and stop lines at both ends; the stop line spans the lanes coming in.
        const float lanesWidth = lanes * kLaneWidth;
        for (int end = 0; end < 2; ++end) {
            const float z0 = end == 0 ? start_ + kZebraFrom : end_ - kZebraTo;
            const float z1 = end == 0 ? start_ + kZebraTo : end_ - kZebraFrom;
            for (float lat = -half_ + 0.7f; lat < half_ - 0.4f; lat += 1.1f)
                if (std::abs(lat) > m + 0.4f || m == 0.0f) line(z0, z1, lat, 0.55f, pal::laneWhite);
            const float s0 = end == 0 ? start_ + kStopLine - 0.2f : end_ - kStopLine - 0.2f;
            const float side = end == 0 ? -1.0f : 1.0f;  // traffic arriving at `from` keeps to the left of Forward
            band(s0, s0 + 0.4f, side * m, side * (m + lanesWidth), pal::laneWhite);
        }
    }

    // Lamps on alternate sides every 32 m, their arms reaching over the road.
    void lamps() {
        const float pave = s_.pavementWidth;
        int k = 0;
        for (float s = start_ + 10.0f; s < end_ - 8.0f; s += 32.0f, ++k) {
            const float side = (k % 2 == 0) ? 1.0f : -1.0f;
            if (indent(s, side) > 0.0f) continue;  // keep the bays clear
            const glm::vec2 base = p(s, side * (half_ + std::min(0.6f, pave * 0.3f)));
            const glm::vec2 towards = glm::normalize(p(s, 0.0f) - base);
            const glm::vec3 foot = at(base, kKerb);
            lamps_.cylinderY(foot, 0.09f, 6.0f, 6, pal::darkMetal, pal::darkMetal);
            // Far away the round post is a line a pixel wide: a square one draws the same line.
            farLamps_.box(foot + glm::vec3(0, 3.0f, 0), glm::vec3(0.16f, 6.0f, 0.16f), pal::darkMetal);
            const glm::vec3 tip = foot + glm::vec3(towards.x, 0, towards.y) * 1.6f + glm::vec3(0, 5.9f, 0);
            const glm::vec3 mid = (foot + glm::vec3(0, 5.95f, 0) + tip) * 0.5f;
            for (MeshBuilder* m : {&lamps_, &farLamps_}) {
                m->setTransform(glm::translate(glm::mat4(1.0f), mid) *
                                glm::rotate(glm::mat4(1.0f), std::atan2(towards.x, towards.y), glm::vec3(0, 1, 0)));
                m->box(glm::vec3(0), glm::vec3(0.1f, 0.1f, 1.6f), pal::darkMetal);
                m->box(glm::vec3(0, -0.08f, 0.75f), glm::vec3(0.3f, 0.12f, 0.5f), pal::darkMetal, glm::vec4(1.0f, 0.95f, 0.8f, 1));
                m->setTransform(glm::mat4(1.0f));
            }
        }
    }

    MeshBuilder& b_;
    MeshBuilder& lamps_;  // apart from the flat road, so the renderer can tell the road lies flat
    MeshBuilder& farLamps_;
    const StreetGraph& g_;
    int street_;
    const Street& s_;
    std::vector<BaySpot> bays_;
    std::vector<float> cuts_;
    float start_ = 0.0f, end_ = 0.0f, half_ = 0.0f;
};

// Roads and lamps cast no shadow: the roads lie flat, and lamp posts are too thin for the map.
engine::SceneObject& castlessChild(engine::SceneObject& parent, std::string name, MeshBuilder& b) {
    engine::SceneObject& o = addMeshChild(parent, std::move(name), b.build());
    o.getComponent<engine::render::MeshRenderer>()->castShadows = false;
    return o;
}

}  // namespace

engine::SceneObject& buildStreetMesh(engine::SceneObject& parent, const StreetGraph& graph, int street,
                                     const std::vector<BaySpot>& bays) {
    MeshBuilder b, lamps, farLamps;
    StreetPainter(b, lamps, farLamps, graph, street, bays).paint();
    engine::SceneObject& road = castlessChild(parent, "Street " + graph.town().streets.at(street).id, b);
    if (!lamps.empty()) castlessChild(road, "Lamps", lamps).getComponent<engine::render::MeshRenderer>()->farMesh = farLamps.build();
    return road;
}

engine::SceneObject& buildIntersectionMesh(engine::SceneObject& parent, const StreetGraph& graph, int intersection) {
    MeshBuilder b;
    const glm::vec2 c = graph.town().intersections.at(intersection).position;
    const auto& outline = graph.outline(intersection);
    for (size_t i = 0; i < outline.size(); ++i)
        upTriangle(b, at(c, 0), at(outline[i], 0), at(outline[(i + 1) % outline.size()], 0), pal::asphaltJoint);
    for (size_t i = 0; i < graph.arms(intersection).size(); ++i) {
        const Corner& k = graph.corner(intersection, static_cast<int>(i));
        if (k.rounded) {
            // Fan from where the two pavements' back edges meet, round the kerb.
            const std::vector<glm::vec2>& kerb = k.kerb;
            upTriangle(b, at(k.outer, kKerb), at(k.firstOuter, kKerb), at(kerb.front(), kKerb), pal::sidewalk);
            for (size_t q = 1; q < kerb.size(); ++q) {
                upTriangle(b, at(k.outer, kKerb), at(kerb[q - 1], kKerb), at(kerb[q], kKerb), pal::sidewalk);
                wall(b, kerb[q - 1], kerb[q], 0.0f, kKerb, k.outer, pal::kerb);
            }
            upTriangle(b, at(k.outer, kKerb), at(kerb.back(), kKerb), at(k.nextOuter, kKerb), pal::sidewalk);
        } else {
            upQuad(b, at(k.kerb.front(), kKerb), at(k.kerb.back(), kKerb), at(k.nextOuter, kKerb), at(k.firstOuter, kKerb),
                   pal::sidewalk);
            wall(b, k.kerb.front(), k.kerb.back(), 0.0f, kKerb, k.outer, pal::kerb);
        }
        wall(b, k.firstOuter, k.outer, -0.05f, kKerb, c, pal::kerb);
        wall(b, k.outer, k.nextOuter, -0.05f, kKerb, c, pal::kerb);
    }
    return castlessChild(parent, "Junction " + graph.town().intersections.at(intersection).id, b);
}

}  // namespace game::content
