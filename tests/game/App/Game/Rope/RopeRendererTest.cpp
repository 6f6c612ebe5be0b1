/*
 * Checks the tube mesh that RopeRenderer builds from a list of transforms. The fixture puts a
 * renderer and a mesh filter on a holder away from the origin, and Points() supplies the
 * transforms handed to Apply(), which writes the mesh in the holder's local space. Position checks
 * take the vertices back to world space through the holder's transform before comparing them with
 * the points. Vertices lie ring after ring, so with the eight corners used outside the
 * parameterised cases, vertex k * 8 + j is corner j of ring k.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshFilter.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Rope/RopeRenderer.h"
#include "tests/game/Support/DesignerFields.h"

namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;
using Tessera::App::Game::Rope::RopeRenderer;

class RopeRendererTest : public ::testing::Test {
protected:
    // The harness member is initialised before this body runs, so it already exists when the first
    // object is created. The holder sits at (1, 2, 0), which makes a mix-up of local and world
    // coordinates show as an offset.
    RopeRendererTest() {
        holder = SceneObject::Create("Rope");
        holder->GetTransform().SetPosition({1, 2, 0});
        holder->AddComponent<Engine::MeshFilter>();
        renderer = holder->AddComponent<RopeRenderer>();
    }
    // Points straight down from the holder, 0.3 apart, each turned a little more about z.
    std::vector<Transform*> Points(int count) {
        std::vector<Transform*> out;
        for (int i = 0; i < count; ++i) {
            SceneObject* p = SceneObject::Create("P" + std::to_string(i));
            p->GetTransform().SetPosition({1, 2 - 0.3f * static_cast<float>(i), 0});
            // Point 0 lies on the holder unturned, point 1 at y = 1.7 turned by 10 degrees, point
            // 2 at y = 1.4 turned by 20, so neighbouring rings lie in different planes.
            p->GetTransform().SetEulerAngles({0, 0, 10.0f * static_cast<float>(i)});
            out.push_back(&p->GetTransform());
        }
        return out;
    }
    Engine::Mesh& Mesh() { return *renderer->GetMesh(); }
    Engine::Testing::Harness harness;
    SceneObject* holder = nullptr;
    RopeRenderer* renderer = nullptr;
};

// Input and expected size of one tube. With r rings of c corners there are r * c vertices and 6 *
// r * c - 12 indices: the walls take 2 * c triangles per gap between rings and the two caps c - 2
// each. Five rings of eight give 64 + 12 = 76 triangles, or 228 indices. A single transform still
// makes two rings.
struct TubeCase {
    int transforms;
    int corners;
    int vertices;
    int indices;
};

class TubeCounts : public RopeRendererTest, public ::testing::WithParamInterface<TubeCase> {};

TEST_P(TubeCounts, ATubeHasOneRingPerTransformAndClosedEnds) {
    const TubeCase& c = GetParam();
    GameTest::SetField(renderer, "_Corner", c.corners);
    renderer->Apply(Points(c.transforms));

    EXPECT_EQ(Mesh().VertexCount(), c.vertices);
    ASSERT_EQ(static_cast<int>(Mesh().Triangles().size()), c.indices);
    EXPECT_TRUE(Mesh().IsValid());
    EXPECT_TRUE(Mesh().IsDynamic());
    // Closed: every edge is shared by exactly two triangles.
    std::multiset<std::pair<int, int>> edges;
    const auto& t = Mesh().Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            // The smaller index goes first, so two triangles that run along an edge in opposite
            // directions meet under the same key. This relies on the caps reusing the vertices of
            // the end rings; separate cap vertices would leave the rims open here.
            const int a = t[i + static_cast<std::size_t>(e)], b = t[i + static_cast<std::size_t>((e + 1) % 3)];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    for (const auto& e : edges) EXPECT_EQ(edges.count(e), 2u) << e.first << "-" << e.second;
}

INSTANTIATE_TEST_SUITE_P(Rings, TubeCounts,
                         ::testing::Values(TubeCase{2, 8, 16, 84}, TubeCase{1, 8, 16, 84}, TubeCase{5, 8, 40, 228},
                                           TubeCase{3, 4, 12, 60}));

TEST_F(RopeRendererTest, RingsCircleEachTransformInItsOwnPlaneInTheRenderersSpace) {
    const std::vector<Transform*> points = Points(3);
    renderer->Apply(points);
    const auto& v = Mesh().Vertices();
    for (std::size_t k = 0; k < points.size(); ++k)
        for (std::size_t j = 0; j < 8; ++j) {
            const Vector3 world = holder->GetTransform().TransformPoint(v[k * 8 + j]);
            const Vector3 fromCentre = world - points[k]->Position();
            EXPECT_NEAR(glm::length(fromCentre), 0.05f, 1e-5f);
            // A right angle to the point's own up axis puts the corner in the plane across the
            // rope at that point.
            EXPECT_NEAR(glm::dot(fromCentre, points[k]->Up()), 0.0f, 1e-5f);
        }
}

TEST_F(RopeRendererTest, OneTransformDrawsAShortStubBelowIt) {
    const std::vector<Transform*> point = Points(2);
    renderer->Apply({point[1]});
    const auto& v = Mesh().Vertices();
    // The second point is taken because it is turned by 10 degrees: a stub that followed the
    // world's y axis would miss this direction.
    const Vector3 down = point[1]->Rotation() * Vector3(0, -0.05f, 0);
    for (std::size_t j = 0; j < 8; ++j) {
        const Vector3 step = v[8 + j] - v[j];
        EXPECT_NEAR(glm::distance(step, down), 0.0f, 1e-5f);
    }
}

TEST_F(RopeRendererTest, ClearEmptiesTheMeshAndTheNextApplySizesItAnew) {
    renderer->Apply(Points(5));
    ASSERT_EQ(Mesh().VertexCount(), 40);
    renderer->Clear();
    EXPECT_EQ(Mesh().VertexCount(), 0);
    EXPECT_TRUE(Mesh().Triangles().empty());
    // Going from five rings to three shows that nothing of the larger mesh stays behind: 24
    // vertices and 144 - 12 = 132 indices.
    renderer->Apply(Points(3));
    EXPECT_EQ(Mesh().VertexCount(), 24);
    EXPECT_EQ(Mesh().Triangles().size(), 6u * 8 * 3 - 12);
    EXPECT_TRUE(Mesh().IsValid());
}

TEST_F(RopeRendererTest, ADecorativeRopeDrawsThroughItsStaticRootOnItsFirstFrame) {
    SceneObject* root = SceneObject::Create("Loop");
    for (int i = 0; i < 3; ++i) SceneObject::Create("Knot" + std::to_string(i), root)->GetTransform().SetPosition({0, -0.1f * i, 0});
    // The renderer's own object sits under the root too; it is not a point of the loop.
    holder->SetParent(root);
    GameTest::SetRef(renderer, "_StaticRoot", root);
    // Apply is not called here, so the first frame has to gather the points from the root.
    // Counting the holder as well would give five rings and 40 vertices.
    harness.Step();
    EXPECT_EQ(Mesh().VertexCount(), 4 * 8) << "the root and its three knots";
}


// An apply that finds the points where they were keeps the mesh; any move, of a point, of a point's parent
// or of the renderer's own parent, is drawn.
TEST_F(RopeRendererTest, AMoveAnywhereUpEitherChainIsDrawnAndStillnessKeepsTheMesh) {
    SceneObject* frame = SceneObject::Create("Frame");
    SceneObject* mount = SceneObject::Create("Mount");
    holder->SetParent(mount);
    std::vector<Transform*> points = Points(3);
    for (Transform* p : points) p->Object()->SetParent(frame);
    renderer->Apply(points);
    const std::vector<Vector3> first = Mesh().Vertices();
    // The revision tells a skipped rebuild from one that produced equal vertices, which a
    // comparison of the vertices could not.
    const std::uint64_t revision = Mesh().Revision();
    renderer->Apply(points);
    EXPECT_EQ(Mesh().Revision(), revision) << "nothing moved";

    auto expectDrawnAt = [&](const char* what) {
        renderer->Apply(points);
        const auto& v = Mesh().Vertices();
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Vector3 world = holder->GetTransform().TransformPoint(v[k * 8]);
            EXPECT_NEAR(glm::distance(world, points[k]->Position()), 0.05f, 1e-4f) << what;
        }
        EXPECT_NE(v, first) << what;
    };
    frame->GetTransform().SetPosition({0.5f, 0, 0});
    expectDrawnAt("the points' parent moved");
    frame->GetTransform().SetPosition({0, 0, 0});
    renderer->Apply(points);
    EXPECT_EQ(Mesh().Vertices(), first) << "back where it was";
    // The points stay put in this step, but the vertices are stored relative to the holder, so a
    // turn of its parent makes the old ones stale.
    mount->GetTransform().SetEulerAngles({0, 0, 30});
    expectDrawnAt("the renderer's parent turned");
    points[1]->SetLocalPosition(points[1]->LocalPosition() + Vector3(0, 0.1f, 0));
    expectDrawnAt("one point moved");
}

}  // namespace
