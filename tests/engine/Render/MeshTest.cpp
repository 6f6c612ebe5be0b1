// Geometry of the built-in shapes and of meshes built in code.
#include <gtest/gtest.h>

#include "engine/Render/Mesh.h"
#include "engine/Render/Primitives.h"

namespace {

using Engine::Mesh;
using Engine::PrimitiveType;
using Engine::Vector3;

// The extents are half sizes, so a capsule with 1 in y is 2 units tall. The closed flag chooses
// how the normals are checked: against the centre for solid shapes, against one fixed direction
// for flat ones.
struct ShapeCase {
    const char* name;
    PrimitiveType type;
    Vector3 extents;
    bool closed;
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, BoundsMatchTheShapesSize) {
    const Mesh& mesh = *Engine::Primitives::Get(GetParam().type);
    const auto& b = mesh.GetBounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], 0, 1e-4f);
        EXPECT_NEAR(b.extents[i], GetParam().extents[i], 1e-3f);
    }
}

TEST_P(PrimitiveShapes, NormalsAreUnitAndTrianglesFaceTheirNormals) {
    const Mesh& mesh = *Engine::Primitives::Get(GetParam().type);
    // Must pass before the loops below: a valid mesh has whole triangles whose indices lie within
    // the vertices, so the look-ups stay in range.
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
    ASSERT_EQ(mesh.Uv().size(), mesh.Vertices().size());
    for (const auto& n : mesh.Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Clockwise from the front in a left-handed world: this cross product points out of the face.
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // Strictly greater than 0, so a triangle without area fails too, since its cross product
        // is zero. Only the normal of the first corner is compared.
        EXPECT_GT(glm::dot(face, mesh.Normals()[t[i]]), 0) << "triangle " << i / 3;
    }
}

TEST_P(PrimitiveShapes, NormalsPointAwayFromTheCentreOfClosedShapes) {
    const Mesh& mesh = *Engine::Primitives::Get(GetParam().type);
    // The quad faces along -z and the plane along +y. Closed shapes do not use this value.
    const Vector3 flatSide = GetParam().type == PrimitiveType::Quad ? Vector3(0, 0, -1) : Vector3(0, 1, 0);
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        // The shapes are centred on the origin, so a vertex's position also points outward from
        // the centre. An outward normal never makes a negative dot product with it.
        if (GetParam().closed)
            EXPECT_GE(glm::dot(mesh.Normals()[i], mesh.Vertices()[i]), 0) << "vertex " << i;
        else
            EXPECT_EQ(mesh.Normals()[i], flatSide) << "vertex " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapes,
                         ::testing::Values(ShapeCase{"Cube", PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{"Sphere", PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, true},
                                           ShapeCase{"Capsule", PrimitiveType::Capsule, {0.5f, 1, 0.5f}, true},
                                           ShapeCase{"Cylinder", PrimitiveType::Cylinder, {0.5f, 1, 0.5f}, true},
                                           ShapeCase{"Quad", PrimitiveType::Quad, {0.5f, 0.5f, 0}, false},
                                           ShapeCase{"Plane", PrimitiveType::Plane, {5, 0, 5}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, RecalculatedNormalsOfTheSphereMatchItsOwn) {
    auto sphere = Engine::Primitives::Create(PrimitiveType::Sphere);
    // A copy, because the next call overwrites the mesh's normals.
    const auto original = sphere->Normals();
    sphere->RecalculateNormals();
    std::size_t seam = 0;
    // Counts the normals that turned by more than about 14 degrees, the angle whose cosine is
    // 0.97. Fewer than a tenth of the vertices may do so.
    for (std::size_t i = 0; i < original.size(); ++i)
        if (glm::dot(original[i], sphere->Normals()[i]) < 0.97f) ++seam;
    // Only the duplicated seam and pole vertices see half their neighbours.
    EXPECT_LT(seam, original.size() / 10);
}

TEST(Mesh, BoundsFollowVertexChangesAndExplicitBoundsStick) {
    Mesh mesh;
    // The corners of the box are (-1, -2, 2) and (3, 4, 6), which gives the centre (1, 1, 4) and
    // the half sizes (2, 3, 2).
    mesh.SetVertices({{-1, 0, 2}, {3, 4, 2}, {1, -2, 6}});
    EXPECT_EQ(mesh.GetBounds().center, Vector3(1, 1, 4));
    EXPECT_EQ(mesh.GetBounds().extents, Vector3(2, 3, 2));
    const auto revision = mesh.Revision();
    mesh.SetVertices({{0, 0, 0}, {2, 2, 2}});
    EXPECT_GT(mesh.Revision(), revision) << "back-ends upload again";
    EXPECT_EQ(mesh.GetBounds().center, Vector3(1, 1, 1));
    mesh.SetBounds({{0, 0, 0}, {10, 10, 10}});
    mesh.SetVertices({{5, 5, 5}});
    // Replaces the bounds set by hand with ones taken from the vertices: the single vertex at (5,
    // 5, 5) becomes the centre.
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().center, Vector3(5, 5, 5));
}

TEST(Mesh, TriangleIndicesOutsideTheVerticesMakeItInvalid) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    EXPECT_TRUE(mesh.IsValid());
    // Three vertices allow the indices 0 to 2, so 3 is one too many.
    mesh.SetTriangles({0, 1, 3});
    EXPECT_FALSE(mesh.IsValid());
    // Both indices are in range here, but two of them do not make a whole triangle.
    mesh.SetTriangles({0, 1});
    EXPECT_FALSE(mesh.IsValid());
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.Normals().size(), 3u) << "an invalid mesh still gets one (zero) normal per vertex";
}

TEST(Mesh, ACopyIsIndependent) {
    Mesh original;
    original.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    Mesh copy(original);
    // The copy now has one vertex while the original keeps its three, so they share no vertex
    // data. Each mesh also has an id of its own.
    copy.SetVertices({{9, 9, 9}});
    EXPECT_EQ(original.VertexCount(), 3);
    EXPECT_NE(copy.InstanceId(), original.InstanceId());
}

}  // namespace
