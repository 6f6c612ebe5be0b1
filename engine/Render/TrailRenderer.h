// A ribbon behind a moving object: a point is left each time it has moved far enough, and each point
// ages out after `time` seconds. Width and colour blend from the newest point to the oldest.
#pragma once

#include <vector>

#include "engine/Render/Mesh.h"
#include "engine/Render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
    TESSERA_TYPE(TrailRenderer);

public:
    struct Point {
        Vector3 position;
        float age;
    };

    void OnEnable() override;

    float Time() const { return _Time; }
    void SetTime(float seconds) { _Time = seconds; }
    float StartWidth() const { return _StartWidth; }
    void SetStartWidth(float w) { _StartWidth = w; }
    float EndWidth() const { return _EndWidth; }
    void SetEndWidth(float w) { _EndWidth = w; }
    const Color& StartColor() const { return _StartColor; }
    void SetStartColor(const Color& c) { _StartColor = c; }
    const Color& EndColor() const { return _EndColor; }
    void SetEndColor(const Color& c) { _EndColor = c; }
    float MinVertexDistance() const { return _MinVertexDistance; }
    void SetMinVertexDistance(float d) { _MinVertexDistance = d; }
    // While off, no new points are left; the existing ones still age out.
    bool Emitting() const { return _Emitting; }
    void SetEmitting(bool on) { _Emitting = on; }

    // Forgets every point: the trail starts again where the object is next.
    void Clear() { points_.clear(); }
    // Points from the oldest to the newest, in world space.
    const std::vector<Point>& Points() const { return points_; }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)).position; }

    bool AdvancesEffects() const override { return true; }
    void AdvanceEffects(float dt) override;
    Bounds WorldBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

protected:
    Material* DefaultMaterial() const override;

private:
    float _Time = 5;
    float _StartWidth = 1;
    float _EndWidth = 0;
    Color _StartColor{1, 1, 1, 1};
    Color _EndColor{1, 1, 1, 1};
    float _MinVertexDistance = 0.1f;
    bool _Emitting = true;
    std::vector<Point> points_;
    Mesh mesh_;
};

}  // namespace Engine
