// Mesh bookkeeping and the shape builders. Each face gets its own vertices so lighting is flat.
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::render {
namespace {
// Turns simple shapes into flat-lit triangle lists and keeps each mesh's box and counts in step
// with them. The shape calls come down to quad() and triangle(), which move the corners by the
// builder's transform and then either store vertices or, with keeping switched off, just widen a
// box and add to the counts. append() takes the same two routes for a finished mesh, and build()
// hands the result over and empties the builder. Edits to a mesh show through its revision, which
// tells bounds() to compute again.
std::atomic<std::uint64_t> nextMeshId{1};
std::atomic<bool> verticesKept{true};
constexpr float kTau = 6.28318530718f;
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}
// A copy gets its own id, so a renderer that keys by id does not mix the two up. The box is copied
// too, because a mesh without vertices has nothing to compute it from.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions), normals(o.normals), colors(o.colors), indices(o.indices), id_(nextMeshId++),
      bounds_(o.bounds_), vertexCount_(o.vertexCount_), triangleCount_(o.triangleCount_) {}
Mesh& Mesh::operator=(const Mesh& o) {
    positions = o.positions;
    normals = o.normals;
    colors = o.colors;
    indices = o.indices;
    bounds_ = o.bounds_;
    vertexCount_ = o.vertexCount_;
    triangleCount_ = o.triangleCount_;
    // The id stays the same, so the raised revision is what tells a renderer that the contents
    // under it are new.
    changed();
    return *this;
}

void Mesh::changed() { ++revision_; }

// A builder reads the flag when it is constructed and again in build(), so a switch made while a
// mesh is half built applies from that builder's next mesh.
void keepMeshVertices(bool keep) { verticesKept = keep; }
bool meshVerticesKept() { return verticesKept; }

const Bounds& Mesh::bounds() const {
    // revision_ starts at 1 and boundsRevision_ at 0, so the first call computes. A mesh without
    // vertices skips this, since its empty positions would replace the stored box with zeros.
    if (boundsRevision_ != revision_ && !verticesDropped()) {
        boundsRevision_ = revision_;
        if (positions.empty()) {
            bounds_ = Bounds{};
        } else {
            bounds_.min = bounds_.max = positions.front();
            for (const glm::vec3& p : positions) {
                bounds_.min = glm::min(bounds_.min, p);
                bounds_.max = glm::max(bounds_.max, p);
            }
        }
    }
    return bounds_;
}

void MeshBuilder::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color) {
    const glm::vec3 pa = point(a), pb = point(b), pc = point(c);
    if (!keep_) return count({pa, pb, pc}, 1);
    // Taken from the placed corners, so the normal already reflects the transform and needs no
    // turning of its own.
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    const float len = glm::length(n);
    // Corners on one line or one spot span no area. Up stands in then, because dividing by a zero
    // length would give NaN.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const glm::vec3& p : {pa, pb, pc}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(color);
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& color) {
    const glm::vec3 pa = point(a), pb = point(b), pc = point(c), pd = point(d);
    if (!keep_) return count({pa, pb, pc, pd}, 2);
    glm::vec3 n = glm::cross(pb - pa, pc - pa);
    // When a, b and c span no area, for instance because b equals a, the other triangle a, c, d
    // can still give the direction.
    if (glm::dot(n, n) == 0.0f) n = glm::cross(pc - pa, pd - pa);
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const glm::vec3& p : {pa, pb, pc, pd}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(color);
    }
    // Both triangles share the diagonal from a to c. With 4 vertices stored before, base is 4 and
    // the indices are 4, 5, 6 and 4, 6, 7.
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    box(center, size, color, color);
}

void MeshBuilder::box(const glm::vec3& c, const glm::vec3& size, const glm::vec4& sides, const glm::vec4& top) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
    // Each face: normal n and in-plane axes u, v with u x v = n.
    struct Face { glm::vec3 n, u, v; };
    // For the first face b - a is 2Y and c - a is 2Y + 2Z, whose cross product points along +x,
    // outward. The third entry is the +y face, which is why i == 2 takes the top colour, so the
    // order matters.
    const Face faces[6] = {{X, Y, Z}, {-X, Z, Y}, {Y, Z, X}, {-Y, X, Z}, {Z, X, Y}, {-Z, Y, X}};
    for (int i = 0; i < 6; ++i) {
        const Face& f = faces[i];
        const glm::vec3 o = c + f.n;
        quad(o - f.u - f.v, o + f.u - f.v, o + f.u + f.v, o - f.u + f.v, i == 2 ? top : sides);
    }
}

void MeshBuilder::flat(const glm::vec3& c, float sx, float sz, const glm::vec4& color) {
    const float hx = sx * 0.5f, hz = sz * 0.5f;
    // Winding gives +y: (z, x) order.
    quad(c + glm::vec3(-hx, 0, -hz), c + glm::vec3(-hx, 0, hz), c + glm::vec3(hx, 0, hz), c + glm::vec3(hx, 0, -hz),
         color);
}

void MeshBuilder::cylinderX(const glm::vec3& c, float r, float length, int sides, const glm::vec4& side,
                            const glm::vec4& caps) {
    // Fewer than three sides enclose nothing, and zero would divide by zero in p.
    sides = std::max(sides, 3);
    const float hx = length * 0.5f;
    auto p = [&](float x, int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        return c + glm::vec3(x, r * std::cos(a), r * std::sin(a));
    };
    // In the last round i + 1 equals sides, a full turn, which meets the first corner again up to
    // rounding. Each side adds 10 vertices and 4 triangles, so 8 sides make 80 and 32.
    for (int i = 0; i < sides; ++i) {
        quad(p(-hx, i), p(-hx, i + 1), p(hx, i + 1), p(hx, i), side);
        triangle(c + glm::vec3(hx, 0, 0), p(hx, i), p(hx, i + 1), caps);
        triangle(c + glm::vec3(-hx, 0, 0), p(-hx, i + 1), p(-hx, i), caps);
    }
}

void MeshBuilder::cylinderY(const glm::vec3& base, float r, float height, int sides, const glm::vec4& side,
                            const glm::vec4& caps) {
    sides = std::max(sides, 3);
    auto p = [&](float y, int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        return base + glm::vec3(r * std::cos(a), y, r * std::sin(a));
    };
    for (int i = 0; i < sides; ++i) {
        quad(p(0, i), p(height, i), p(height, i + 1), p(0, i + 1), side);
        // Growing angles run from +x to +z, and that order winds towards -y. The top cap therefore
        // takes i + 1 before i, while the bottom cap keeps the plain order.
        triangle(base + glm::vec3(0, height, 0), p(height, i + 1), p(height, i), caps);
        triangle(base, p(0, i), p(0, i + 1), caps);
    }
}

// c is the middle of the base, not of the volume. Two slopes and two ends are built but no
// underside, so the prism is open from below.
void MeshBuilder::gable(const glm::vec3& c, const glm::vec3& size, const glm::vec4& roof, const glm::vec4& ends) {
    const float hx = size.x * 0.5f, sy = size.y, hz = size.z * 0.5f;
    const glm::vec3 lm = c + glm::vec3(-hx, 0, -hz), lp = c + glm::vec3(-hx, 0, hz);
    const glm::vec3 rm = c + glm::vec3(hx, 0, -hz), rp = c + glm::vec3(hx, 0, hz);
    const glm::vec3 tm = c + glm::vec3(0, sy, -hz), tp = c + glm::vec3(0, sy, hz);
    quad(lm, lp, tp, tm, roof);
    quad(rp, rm, tm, tp, roof);
    triangle(lp, rp, tp, ends);
    triangle(rm, lm, tm, ends);
}

void MeshBuilder::disc(const glm::vec3& c, float r, int sides, const glm::vec4& color) {
    sides = std::max(sides, 3);
    auto p = [&](int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        return c + glm::vec3(r * std::cos(a), 0, r * std::sin(a));
    };
    // The corners go in falling order so that the disc faces +y, as with the top cap of cylinderY.
    for (int i = 0; i < sides; ++i) triangle(c, p(i + 1), p(i), color);
}

void MeshBuilder::append(const Mesh& other, const glm::mat4& placement) {
    // The other mesh is placed by `placement` first and by the builder's transform after that.
    const glm::mat4 m = transform_ * placement;
    if (!keep_) {
        const auto at = [&](const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); };
        if (other.verticesDropped()) {
            // Only its box is known: the box of its corners holds it, if a little loosely.
            const Bounds& ob = other.bounds();
            // The three bits of i pick max or min for x, y and z: i = 5 gives max x, min y, max z.
            for (int i = 0; i < 8; ++i)
                widen(at({i & 1 ? ob.max.x : ob.min.x, i & 2 ? ob.max.y : ob.min.y, i & 4 ? ob.max.z : ob.min.z}));
        } else {
            for (const glm::vec3& p : other.positions) widen(at(p));
        }
        vertices_ += other.vertexCount();
        triangles_ += other.triangleCount();
        return;
    }
    // The inverse transpose keeps normals square to the surface under uneven scale. With x scaled
    // by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the edge (1, -1,
    // 0), now (2, -1, 0).
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(m * glm::vec4(other.positions[i], 1.0f)));
        // Missing normals or colours are filled in, so the lists stay as long as positions.
        const glm::vec3 n = i < other.normals.size() ? nm * other.normals[i] : glm::vec3(0, 1, 0);
        const float len = glm::length(n);
        mesh_.normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
        mesh_.colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
    }
    for (std::uint32_t idx : other.indices) mesh_.indices.push_back(base + idx);
}

// The first point sets both corners; merging it with the default box would pull the origin in.
void MeshBuilder::widen(const glm::vec3& p) {
    bounds_.min = bounded_ ? glm::min(bounds_.min, p) : p;
    bounds_.max = bounded_ ? glm::max(bounds_.max, p) : p;
    bounded_ = true;
}

void MeshBuilder::count(std::initializer_list<glm::vec3> corners, size_t triangles) {
    for (const glm::vec3& p : corners) widen(p);
    vertices_ += corners.size();
    triangles_ += triangles;
}

// The transform is not reset, so the next mesh starts with the one set last.
std::shared_ptr<Mesh> MeshBuilder::build() {
    auto out = std::make_shared<Mesh>();
    if (!keep_) {
        out->vertexCount_ = vertices_;
        out->triangleCount_ = triangles_;
        out->bounds_ = bounds_;
    } else {
        out->positions = std::move(mesh_.positions);
        out->normals = std::move(mesh_.normals);
        out->colors = std::move(mesh_.colors);
        out->indices = std::move(mesh_.indices);
        // The vectors grew by doubling; a town's worth of meshes would keep a third of its memory spare.
        out->positions.shrink_to_fit();
        out->normals.shrink_to_fit();
        out->colors.shrink_to_fit();
        out->indices.shrink_to_fit();
    }
    out->changed();
    mesh_ = Mesh();
    keep_ = meshVerticesKept();
    vertices_ = triangles_ = 0;
    bounds_ = Bounds{};
    bounded_ = false;
    return out;
}

}  // namespace engine::render
