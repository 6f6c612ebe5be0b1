#include "game/App/Game/Actor/SkinMesh.h"

#include <map>
#include <vector>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshFilter.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SkinnedMeshRenderer.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(SkinMesh, _Material);
TESSERA_CONTENT_NAME(SkinMesh, "App.Game.Actor.SkinMesh");

SkinMesh::SkinMesh() = default;
SkinMesh::~SkinMesh() = default;

void SkinMesh::Awake() {
    Engine::SceneObject* self = Object();
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Color> colors;
    std::vector<int> triangles;
    std::vector<Engine::Mesh::BoneWeight> weights;
    std::vector<Engine::Transform*> bones;
    std::map<Engine::Transform*, int> boneIndex;

    for (Engine::MeshRenderer* part : self->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        Engine::SceneObject* o = part->Object();
        auto* filter = o->GetComponent<Engine::MeshFilter>();
        const Engine::Mesh* source = filter ? filter->SharedMesh() : nullptr;
        if (!source || o == self || !o->Parent()) continue;
        // Each part rides on its parent; the vertices are kept in that bone's space, so its bind pose is
        // the identity and the bone's own matrix places them.
        Engine::Transform* bone = &o->Parent()->GetTransform();
        auto [it, added] = boneIndex.emplace(bone, static_cast<int>(bones.size()));
        if (added) bones.push_back(bone);
        // From the part's own transform, not through world matrices: a bone may rest at scale 0 (a face
        // part shown only by some clips) and has no inverse then.
        const Engine::Transform& t = o->GetTransform();
        const Engine::Matrix4 toBone = glm::translate(Engine::Matrix4(1.0f), t.LocalPosition()) *
                                       glm::mat4_cast(t.LocalRotation()) *
                                       glm::scale(Engine::Matrix4(1.0f), t.LocalScale());
        const glm::mat3 toBoneNormal = glm::transpose(glm::inverse(glm::mat3(toBone)));
        const Engine::Material* material = part->SharedMaterial();
        const Engine::Color color = material ? material->GetColor() : Engine::Color{1, 1, 1, 1};

        const int first = static_cast<int>(vertices.size());
        const auto& v = source->Vertices();
        const auto& n = source->Normals();
        for (std::size_t i = 0; i < v.size(); ++i) {
            vertices.push_back(Engine::Vector3(toBone * Engine::Vector4(v[i], 1.0f)));
            const Engine::Vector3 bent = i < n.size() ? toBoneNormal * n[i] : Engine::Vector3(0, 1, 0);
            const float len = glm::length(bent);
            normals.push_back(len > 1e-12f ? bent / len : bent);
            colors.push_back(color);
            Engine::Mesh::BoneWeight w;
            w.index[0] = it->second;
            w.weight[0] = 1;
            weights.push_back(w);
        }
        // A mirrored part (negative scale) would turn its faces inside out.
        const bool flip = glm::determinant(glm::mat3(toBone)) < 0;
        const auto& tris = source->Triangles();
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            triangles.push_back(first + tris[i]);
            triangles.push_back(first + tris[flip ? i + 2 : i + 1]);
            triangles.push_back(first + tris[flip ? i + 1 : i + 2]);
        }
        part->SetEnabled(false);
    }
    if (bones.empty()) return;

    mesh_ = std::make_unique<Engine::Mesh>();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(triangles));
    mesh_->SetBoneWeights(std::move(weights));
    mesh_->SetBindPoses(std::vector<Engine::Matrix4>(bones.size(), Engine::Matrix4(1.0f)));
    // A copy of a baked skin brings the renderer along; it gets a mesh of its own here.
    auto* smr = self->GetComponent<Engine::SkinnedMeshRenderer>();
    if (!smr) smr = self->AddComponent<Engine::SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh_.get());
    smr->SetBones(bones);
    smr->SetRootBone(&GetTransform());
    if (Engine::Material* m = _Material.Get()) smr->SetSharedMaterial(m);
    renderer_ = smr;
}

}  // namespace Tessera::App::Game::Actor
