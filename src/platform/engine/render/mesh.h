// Mesh: vertex data on the CPU (positions, normals, colours, triangles) and MeshBuilder, which
// makes flat-shaded low-poly shapes from boxes, quads, cylinders and wedges.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    float radius() const { return glm::length(max - min) * 0.5f; }
};

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;        // per vertex; multiplied by the material colour
    std::vector<std::uint32_t> indices;   // three per triangle

    // A renderer keeps a copy on the GPU: call changed() after editing so it is sent again.
    void changed();
    std::uint64_t revision() const { return revision_; }
    // Unique for the life of the process; renderers key their copies by it.
    std::uint64_t id() const { return id_; }
    // Of the positions, computed again after changed().
    const Bounds& bounds() const;
    size_t vertexCount() const { return vertexCount_ ? vertexCount_ : positions.size(); }
    size_t triangleCount() const { return triangleCount_ ? triangleCount_ : indices.size() / 3; }
    // True when it was built without its vertices (see keepMeshVertices): bounds and counts, nothing to draw.
    bool verticesDropped() const { return vertexCount_ != 0; }

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

private:
    friend class MeshBuilder;

    std::uint64_t id_;
    std::uint64_t revision_ = 1;
    mutable Bounds bounds_;
    mutable std::uint64_t boundsRevision_ = 0;
    size_t vertexCount_ = 0;    // of the vertices not kept
    size_t triangleCount_ = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Whether meshes built from now on keep their vertices (they do unless told). A run that draws
// nothing switches this off before it builds a scene: a town's meshes are most of its memory, and
// without a renderer to hand them to they are never read. Such meshes keep their bounds and counts.
void keepMeshVertices(bool keep);
bool meshVerticesKept();

// Builds a mesh piece by piece. Every piece is placed by the current transform, and every face
// gets its own vertices so that lighting stays flat. Faces wind so that their outward normal is
// (b - a) x (c - a).
class MeshBuilder {
public:
    MeshBuilder() = default;

    // Placement applied to the pieces that follow.
    void setTransform(const glm::mat4& m) { transform_ = m; }
    const glm::mat4& transform() const { return transform_; }

    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    // Corners in order around the face.
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec4& color);
    // An axis-aligned box (in the current transform) given by its centre and full size.
    void box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    // A box whose top face has its own colour (roofs, kerbs).
    void box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& sides, const glm::vec4& top);
    // A flat rectangle lying in the xz plane at height y, facing up.
    void flat(const glm::vec3& center, float sizeX, float sizeZ, const glm::vec4& color);
    // A cylinder along the local x axis (wheels, axles), `sides` facets, centred on `center`.
    void cylinderX(const glm::vec3& center, float radius, float length, int sides, const glm::vec4& side,
                   const glm::vec4& caps);
    // A cylinder standing along y from `base` up by `height` (poles, heads).
    void cylinderY(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& side,
                   const glm::vec4& caps);
    // A prism: the triangle (x from -sx/2 to sx/2, ridge at height sy over the centre) extruded along z
    // (gable roofs).
    void gable(const glm::vec3& center, const glm::vec3& size, const glm::vec4& roof, const glm::vec4& ends);
    // A flat disc in the xz plane facing up (coins seen from above, lamp faces turned by the transform).
    void disc(const glm::vec3& center, float radius, int sides, const glm::vec4& color);
    // Another mesh, placed by the current transform times `placement`.
    void append(const Mesh& other, const glm::mat4& placement = glm::mat4(1.0f));

    bool empty() const { return mesh_.positions.empty() && vertices_ == 0; }
    // The finished mesh; the builder is left empty.
    std::shared_ptr<Mesh> build();

private:
    glm::vec3 point(const glm::vec3& p) const { return glm::vec3(transform_ * glm::vec4(p, 1.0f)); }
    // Without kept vertices a face only widens the bounds and adds to the counts.
    void count(std::initializer_list<glm::vec3> corners, size_t triangles);
    void widen(const glm::vec3& p);

    glm::mat4 transform_{1.0f};
    Mesh mesh_;
    bool keep_ = meshVerticesKept();
    size_t vertices_ = 0;  // counted, not kept
    size_t triangles_ = 0;
    Bounds bounds_;
    bool bounded_ = false;
};

}  // namespace engine::render
