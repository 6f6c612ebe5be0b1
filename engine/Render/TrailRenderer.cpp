/*
 * Drops world-space points behind a moving object, ages them out and turns the remaining ones into
 * a ribbon. AdvanceEffects maintains the point list over time, while Collect only reads it,
 * rebuilding the mesh for the given view before emitting it.
 */
#include "engine/Render/TrailRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderView.h"
#include "engine/Render/StripMesh.h"

namespace Engine {

TESSERA_REGISTER_DERIVED(TrailRenderer, Renderer, _Time, _StartWidth, _EndWidth, _StartColor, _EndColor,
                         _MinVertexDistance, _Emitting);
TESSERA_CONTENT_NAME(TrailRenderer, "Engine.TrailRenderer");

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    mesh_.MarkDynamic();
}

void TrailRenderer::AdvanceEffects(float dt) {
    for (auto& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age > _Time; });
    if (!_Emitting) return;
    const Vector3 here = GetTransform().Position();
    // Distance is measured from the last stored point, so slow movement adds up: at 0.04 units a
    // step and a spacing of 0.1, every third step leaves a point.
    if (points_.empty() || glm::distance(points_.back().position, here) >= _MinVertexDistance) points_.push_back({here, 0});
}

Bounds TrailRenderer::WorldBounds() const {
    // With no points the limits below would stay inverted, so a zero-size box at the object is
    // returned.
    if (points_.empty()) return {GetTransform().Position(), Vector3(0)};
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : points_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    return Bounds::FromMinMax(lo, hi);
}

void TrailRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out) {
    std::vector<StripMesh::Point> strip;
    strip.reserve(points_.size() + 1);
    for (const auto& p : points_) {
        // Age 1 of 5 seconds gives t = 0.2, so widths 1 and 0 blend to 0.8. A _Time of zero or
        // less skips the division and takes the end values.
        const float t = _Time > 0 ? std::clamp(p.age / _Time, 0.0f, 1.0f) : 1.0f;
        strip.push_back({p.position, Math::Lerp(_StartWidth, _EndWidth, t), Math::Lerp(_StartColor, _EndColor, t)});
    }
    // The newest end follows the object between the points it leaves.
    const Vector3 here = GetTransform().Position();
    if (_Emitting && !points_.empty() && points_.back().position != here) strip.push_back({here, _StartWidth, _StartColor});
    // Oldest first in storage; the ribbon is the same either way round.
    StripMesh::Build(mesh_, strip, view);
    // The points are already in world space, so the identity matrix keeps the object's transform
    // from being applied again.
    Emit(view, &mesh_, Matrix4(1.0f), out);
}

Material* TrailRenderer::DefaultMaterial() const {
    static Material sprite("sprite");
    return &sprite;
}

}  // namespace Engine
