/*
 * Poses a mesh on the CPU and submits the result for drawing. When CanSkin holds, Collect bakes
 * afresh for each camera pass and emits skinned_, whose vertices are already in world space;
 * otherwise it emits the shared mesh with this object's matrix. BakeMesh can also be called
 * directly and leaves skinned_ untouched when skinning is impossible.
 */
#include "engine/Render/SkinnedMeshRenderer.h"

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

TESSERA_REGISTER_DERIVED(SkinnedMeshRenderer, Renderer, _SharedMesh, _Bones, _RootBone);
TESSERA_CONTENT_NAME(SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer");

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
    std::vector<Transform*> out;
    for (auto& b : _Bones) out.push_back(b.Get());
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) { _Bones.assign(bones.begin(), bones.end()); }

// Guards the indexing in BakeMesh: one weight record per vertex and a bind pose for each bone.
// Surplus bind poses are allowed.
bool SkinnedMeshRenderer::CanSkin() const {
    const Mesh* mesh = _SharedMesh.Get();
    return mesh && !_Bones.empty() && mesh->BoneWeights().size() == mesh->Vertices().size() &&
           mesh->BindPoses().size() >= _Bones.size();
}

void SkinnedMeshRenderer::BakeMesh() {
    const Mesh* mesh = _SharedMesh.Get();
    if (!CanSkin()) return;
    std::vector<Matrix4> palette(_Bones.size(), Matrix4(1.0f));
    const Matrix4 fallback = GetTransform().LocalToWorld();
    for (std::size_t i = 0; i < _Bones.size(); ++i) {
        const Transform* bone = _Bones[i].Get();
        // Read right to left: the bind pose takes a mesh-space point into the bone's space, then
        // the bone places it in the world. A null bone uses this object's matrix instead.
        palette[i] = (bone ? bone->LocalToWorld() : fallback) * mesh->BindPoses()[i];
    }
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& w = mesh->BoneWeights();
    std::vector<Vector3> pv(v.size()), pn(n.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        Matrix4 m(0.0f);
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const int b = w[i].index[k];
            const float weight = w[i].weight[k];
            if (weight <= 0 || b < 0 || b >= static_cast<int>(palette.size())) continue;
            // Weights 0.25 and 0.75 give a quarter of one matrix plus three quarters of the other.
            // The sum is used as it is, so a vertex's weights should add up to 1.
            m += palette[static_cast<std::size_t>(b)] * weight;
            total += weight;
        }
        // No usable influence: the vertex follows the object rather than collapsing to the origin
        // through a zero matrix.
        if (total <= 0) m = fallback;
        pv[i] = Vector3(m * Vector4(v[i], 1.0f));
        if (i < n.size()) {
            const Vector3 bent = glm::mat3(m) * n[i];
            const float len = glm::length(bent);
            // Blending and scale change a normal's length; the threshold avoids dividing by zero.
            pn[i] = len > 1e-12f ? bent / len : bent;
        }
    }
    skinned_.MarkDynamic();
    if (skinned_.Triangles() != mesh->Triangles()) {
        // Old indices are emptied before the vertices change and the new ones go in last, so they
        // never refer to a vertex array of another size.
        skinned_.SetTriangles({});
        skinned_.SetUv(mesh->Uv());
        skinned_.SetUv2(mesh->Uv2());
        skinned_.SetColors(mesh->Colors());
    }
    skinned_.SetVertices(std::move(pv));
    skinned_.SetNormals(std::move(pn));
    if (skinned_.Triangles() != mesh->Triangles()) skinned_.SetTriangles(mesh->Triangles());
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    // Reflects the last bake, not bones moved since.
    if (CanSkin()) return skinned_.GetBounds();
    const Mesh* mesh = _SharedMesh.Get();
    const Bounds local = mesh ? mesh->GetBounds() : Bounds{};
    return {GetTransform().TransformPoint(local.center), local.extents * GetTransform().LossyScale()};
}

void SkinnedMeshRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (CanSkin()) {
        BakeMesh();
        // Identity, because the object's matrix would place the baked vertices twice.
        Emit(view, &skinned_, Matrix4(1.0f), out);
    } else {
        Emit(view, _SharedMesh.Get(), GetTransform().LocalToWorld(), out);
    }
}

}  // namespace Engine
