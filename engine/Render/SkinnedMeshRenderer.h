// Draws a mesh bent by bone objects: each vertex follows up to four bones through the mesh's bind poses
// (skinned on the CPU). Without bones or weights it draws the mesh at its own object.
#pragma once

#include <vector>

#include "engine/Core/Transform.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
    TESSERA_TYPE(SkinnedMeshRenderer);

public:
    Mesh* SharedMesh() const { return _SharedMesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { _SharedMesh = mesh; }
    std::vector<Transform*> Bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    Transform* RootBone() const { return _RootBone.Get(); }
    void SetRootBone(Transform* bone) { _RootBone = bone; }

    // The posed mesh in world space, as last drawn or baked.
    const Mesh& Skinned() const { return skinned_; }
    void BakeMesh();

    Bounds WorldBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    bool CanSkin() const;

    Ref<Mesh> _SharedMesh;
    std::vector<Ref<Transform>> _Bones;
    Ref<Transform> _RootBone;
    Mesh skinned_;
};

}  // namespace Engine
