// Shape builders: faces must face outwards (the renderer culls the others) and bounds must follow edits.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

using engine::render::Mesh;
using engine::render::MeshBuilder;
using engine::render::keepMeshVertices;

namespace {

// Every triangle's winding normal and stored normal point away from `inside`.
void expectOutward(const Mesh& m, const glm::vec3& inside, const char* what) {
    // An empty mesh would pass the loop below without a single check. The assertion leaves just
    // this helper, so the caller goes on with its next shape.
    ASSERT_FALSE(m.indices.empty()) << what;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise. Its length does not matter here, because the tests below look at the
        // sign; a triangle without area gives 0 and fails.
        const glm::vec3 wind = glm::cross(b - a, c - a);
        const glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(wind, centre - inside), 0.0f) << what << " triangle " << t / 3;
        // The stored normal is read at the triangle's first corner. It is separate data from the
        // winding, so one can be right while the other is wrong.
        EXPECT_GT(glm::dot(m.normals[m.indices[t]], centre - inside), 0.0f) << what << " normal " << t / 3;
    }
}

}  // namespace

TEST(MeshBuilder, ClosedShapesFaceOutwards) {
    struct Case {
        const char* what;
        void (*build)(MeshBuilder&);
        // A point within the shape. For a convex solid, the direction from such a point to the
        // middle of a face must agree with that face's outward normal.
        glm::vec3 inside;
    };
    const Case cases[] = {
        {"box", [](MeshBuilder& b) { b.box({1, 2, 3}, {2, 1, 4}, glm::vec4(1)); }, {1, 2, 3}},
        {"cylinderX", [](MeshBuilder& b) { b.cylinderX({0, 1, 0}, 0.5f, 0.3f, 8, glm::vec4(1), glm::vec4(1)); }, {0, 1, 0}},
        {"cylinderY", [](MeshBuilder& b) { b.cylinderY({0, 0, 0}, 0.2f, 3.0f, 6, glm::vec4(1), glm::vec4(1)); }, {0, 1.5f, 0}},
        {"gable", [](MeshBuilder& b) { b.gable({0, 0, 0}, {4, 2, 6}, glm::vec4(1), glm::vec4(1)); }, {0, 0.5f, 0}},
        {"turned box", [](MeshBuilder& b) {
             // The translation is applied last, so the box turns about its own centre and then
             // moves to x = 5. That keeps (5, 0, 0) inside it and also checks that normals are
             // turned along with positions.
             b.setTransform(glm::rotate(glm::translate(glm::mat4(1), glm::vec3(5, 0, 0)), 0.7f, glm::vec3(0, 1, 0)));
             b.box({0, 0, 0}, {1, 1, 1}, glm::vec4(1));
         }, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.build(b);
        expectOutward(*b.build(), c.inside, c.what);
    }
}

TEST(MeshBuilder, FlatPiecesFaceUp) {
    MeshBuilder b;
    b.flat({0, 0, 0}, 3, 2, glm::vec4(1));
    b.disc({2, 0, 0}, 1, 7, glm::vec4(1));
    const auto m = b.build();
    // A unit normal whose y is 1 has nothing left for x and z, so comparing y is enough.
    for (const glm::vec3& n : m->normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(Mesh, BoundsFollowChangesAndCopiesGetTheirOwnId) {
    MeshBuilder b;
    b.box({0, 0, 0}, {2, 2, 2}, glm::vec4(1));
    auto m = b.build();
    // A box of size 2 about the origin reaches 1 on each axis.
    EXPECT_EQ(m->bounds().max, glm::vec3(1));
    // The positions are public and edited in place, so the mesh has no way to notice this. The
    // bounds keep their old value until changed() is called.
    for (auto& p : m->positions) p *= 3.0f;
    EXPECT_EQ(m->bounds().max, glm::vec3(1)) << "not told yet";
    const auto before = m->revision();
    m->changed();
    // The revision must grow, since that is how a holder of the mesh can tell that its data is out
    // of date.
    EXPECT_GT(m->revision(), before);
    EXPECT_EQ(m->bounds().max, glm::vec3(3));
    Mesh copy = *m;
    // The copy has its own id but starts with the source's current bounds, here 3 after the
    // scaling.
    EXPECT_NE(copy.id(), m->id());
    EXPECT_EQ(copy.bounds().max, glm::vec3(3));
}

TEST(Mesh, WithoutKeptVerticesAMeshHoldsOnlyItsBoundsAndCounts) {
    MeshBuilder kept;
    kept.box({0, 0, 0}, {1, 1, 1}, glm::vec4(1));
    // Built while vertices are still kept, so both builders below can append the same full mesh.
    const auto part = kept.build();
    // This switch is global and affects later builds in the whole program. It has to be turned
    // back on before the test ends, and no assertion that could return early stands in between.
    keepMeshVertices(false);
    MeshBuilder b;
    b.box({1, 0, 0}, {2, 4, 2}, glm::vec4(1));
    b.cylinderY({0, 0, 0}, 0.5f, 1.0f, 6, glm::vec4(1), glm::vec4(1));
    b.append(*part, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 3)));
    const auto dropped = b.build();
    MeshBuilder outer;
    // Appending a mesh that has lost its vertices must still pass on its counts and its moved
    // bounds, as there is nothing left to count or measure.
    outer.append(*dropped, glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)));
    const auto placed = outer.build();
    keepMeshVertices(true);

    // The same shapes with their vertices kept, to compare against.
    MeshBuilder same;
    same.box({1, 0, 0}, {2, 4, 2}, glm::vec4(1));
    same.cylinderY({0, 0, 0}, 0.5f, 1.0f, 6, glm::vec4(1), glm::vec4(1));
    same.append(*part, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 3)));
    const auto full = same.build();

    EXPECT_TRUE(dropped->verticesDropped());
    EXPECT_TRUE(dropped->positions.empty());
    EXPECT_TRUE(dropped->indices.empty());
    EXPECT_EQ(dropped->vertexCount(), full->vertexCount());
    EXPECT_EQ(dropped->triangleCount(), full->triangleCount());
    // The first box reaches x = 2 and y = 2, and the appended one reaches z = 3.5, so the greatest
    // corner is (2, 2, 3.5) whichever way the mesh was built.
    EXPECT_EQ(dropped->bounds().min, full->bounds().min);
    EXPECT_EQ(dropped->bounds().max, full->bounds().max);
    EXPECT_EQ(placed->triangleCount(), full->triangleCount());
    // A pure shift moves the bounds without changing their size: the corner goes from (2, 2, 3.5)
    // to (12, 2, 3.5).
    EXPECT_EQ(placed->bounds().max, full->bounds().max + glm::vec3(10, 0, 0));
    // A copy cannot work the bounds and counts out again from empty lists, so it has to take them
    // over from the source.
    const Mesh copy = *dropped;
    EXPECT_EQ(copy.triangleCount(), full->triangleCount());
    EXPECT_EQ(copy.bounds().max, full->bounds().max);
    EXPECT_FALSE(full->verticesDropped()) << "kept again once switched back";
}
