/*
 * Turns a list of positions into one strip mesh each time it is collected. WorldPositions brings
 * the points into world space, and both WorldBounds and Collect start from its result. Collect
 * then blends width and colour along the points, has StripMesh rebuild mesh_ for the given view
 * and emits it.
 */
#include "engine/Render/LineRenderer.h"

#include <limits>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/StripMesh.h"

namespace Engine {

TESSERA_REGISTER_DERIVED(LineRenderer, Renderer, _Positions, _UseWorldSpace, _Loop, _StartWidth, _EndWidth,
                         _StartColor, _EndColor);
TESSERA_CONTENT_NAME(LineRenderer, "Engine.LineRenderer");

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (_UseWorldSpace) return _Positions;
    std::vector<Vector3> out;
    out.reserve(_Positions.size());
    const Matrix4 m = GetTransform().LocalToWorld();
    for (const auto& p : _Positions) out.push_back(Vector3(m * Vector4(p, 1.0f)));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    const auto points = WorldPositions();
    if (points.empty()) return {GetTransform().Position(), Vector3(0)};
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

void LineRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
    const auto points = WorldPositions();
    std::vector<StripMesh::Point> strip;
    strip.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Goes by index, not by distance: of five points the second gets 1 / 4 = 0.25 wherever it
        // lies. A single point takes the start values, which avoids 0 / 0.
        const float t = points.size() > 1 ? static_cast<float>(i) / static_cast<float>(points.size() - 1) : 0.0f;
        strip.push_back({points[i], Math::Lerp(_StartWidth, _EndWidth, t), Math::Lerp(_StartColor, _EndColor, t)});
    }
    StripMesh::Build(mesh_, strip, view, _Loop);
    // The points are in world space by now, so the object's matrix must not be applied a second
    // time.
    Emit(view, &mesh_, Matrix4(1.0f), out);
}

Material* LineRenderer::DefaultMaterial() const {
    static Material sprite("sprite");
    return &sprite;
}

}  // namespace Engine
