// CPU skinning: vertices follow their bones through the bind poses.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/Testing/Harness.h"

namespace {

using namespace Engine;

TEST(SkinnedMeshRenderer, VerticesFollowTheirWeightedBones) {
    Testing::Harness harness;
    auto* root = SceneObject::Create("Body");
    auto* hip = SceneObject::Create("Hip", root);
    auto* knee = SceneObject::Create("Knee", hip);
    knee->GetTransform().SetLocalPosition({0, -1, 0});

    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, -1, 0}, {0, -2, 0}});
    mesh.SetTriangles({0, 1, 2});
    Mesh::BoneWeight onHip, half, onKnee;
    onHip.weight = {1, 0, 0, 0};
    half.index = {0, 1, 0, 0};
    half.weight = {0.5f, 0.5f, 0, 0};
    onKnee.index = {1, 0, 0, 0};
    onKnee.weight = {1, 0, 0, 0};
    mesh.SetBoneWeights({onHip, half, onKnee});
    // Bind poses take mesh space into each bone's space at rest.
    mesh.SetBindPoses({Matrix4(1.0f), glm::translate(Matrix4(1.0f), Vector3(0, 1, 0))});

    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(&mesh);
    skin->SetBones({&hip->GetTransform(), &knee->GetTransform()});
    skin->SetRootBone(&hip->GetTransform());

    skin->BakeMesh();
    EXPECT_EQ(skin->Skinned().Vertices(), mesh.Vertices()) << "at rest the mesh is unchanged";

    // Bend the knee 90 degrees about z: the foot swings out sideways, the shin vertex half way.
    knee->GetTransform().SetLocalEulerAngles({0, 0, 90});
    root->GetTransform().SetPosition({5, 0, 0});
    skin->BakeMesh();
    const auto& v = skin->Skinned().Vertices();
    EXPECT_NEAR(v[0].x, 5, 1e-4f);
    EXPECT_NEAR(v[2].x, 6, 1e-4f);
    EXPECT_NEAR(v[2].y, -1, 1e-4f);
    EXPECT_NEAR(v[1].y, -1, 1e-4f);
    EXPECT_EQ(skin->RootBone(), &hip->GetTransform());
}

}  // namespace
