/*
 * Hands the object's geometry to Emit with its local-to-world matrix, and derives a world-space
 * box from the mesh's local one.
 */
#include "engine/Render/MeshRenderer.h"

#include <limits>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshFilter.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/TextMesh.h"

namespace Engine {

TESSERA_REGISTER_DERIVED(MeshRenderer, Renderer);
TESSERA_CONTENT_NAME(MeshRenderer, "Engine.MeshRenderer");

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    // A missing filter, or one with neither a mesh nor a shape, gives a zero-size box at the
    // object's position.
    if (!mesh) return {GetTransform().Position(), Vector3(0)};
    const Bounds local = mesh->GetBounds();
    const Matrix4 m = GetTransform().LocalToWorld();
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 is the corner (+, -, +). All eight
    // are needed because a rotation can make any of them the outermost, and the resulting box may
    // be larger than the geometry itself.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner = local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vector3 w = Vector3(m * Vector4(corner, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

void MeshRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (const MeshFilter* filter = GetComponent<MeshFilter>()) {
        Emit(view, filter->SharedMesh(), GetTransform().LocalToWorld(), out);
    } else if (TextMesh* text = GetComponent<TextMesh>()) {
        // A 3-D text has no filter: this renderer draws its glyphs, in the text's colour unless a material is set.
        Emit(view, &text->GlyphMesh(), GetTransform().LocalToWorld(), out, SharedMaterial() ? nullptr : text->DefaultMaterial());
    }
}

}  // namespace Engine
