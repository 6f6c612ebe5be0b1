// A ribbon through given positions (world space, or the object's own space), facing the camera, with
// width and colour blended from the first position to the last.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Render/Mesh.h"
#include "engine/Render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
    TESSERA_TYPE(LineRenderer);

public:
    int PositionCount() const { return static_cast<int>(_Positions.size()); }
    // A negative count empties the line. Growing keeps the existing points and adds new ones at
    // the origin; shrinking drops points from the end.
    void SetPositionCount(int count) { _Positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3(0)); }
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge unsigned
    // value and is caught the same way.
    Vector3 GetPosition(int index) const { return _Positions.at(static_cast<std::size_t>(index)); }
    // Does not grow the list, so the point must exist already through SetPositionCount or
    // SetPositions.
    void SetPosition(int index, const Vector3& p) { _Positions.at(static_cast<std::size_t>(index)) = p; }
    const std::vector<Vector3>& Positions() const { return _Positions; }
    void SetPositions(std::vector<Vector3> positions) { _Positions = std::move(positions); }
    bool UseWorldSpace() const { return _UseWorldSpace; }
    void SetUseWorldSpace(bool on) { _UseWorldSpace = on; }
    bool Loop() const { return _Loop; }
    void SetLoop(bool on) { _Loop = on; }
    float StartWidth() const { return _StartWidth; }
    void SetStartWidth(float w) { _StartWidth = w; }
    float EndWidth() const { return _EndWidth; }
    void SetEndWidth(float w) { _EndWidth = w; }
    void SetWidth(float w) { _StartWidth = _EndWidth = w; }
    const Color& StartColor() const { return _StartColor; }
    void SetStartColor(const Color& c) { _StartColor = c; }
    const Color& EndColor() const { return _EndColor; }
    void SetEndColor(const Color& c) { _EndColor = c; }
    void SetColor(const Color& c) { _StartColor = _EndColor = c; }

    Bounds WorldBounds() const override;
    void Collect(const RenderView& view, std::vector<DrawItem>& out) override;

protected:
    Material* DefaultMaterial() const override;

private:
    // Returns a new list. With _UseWorldSpace on, the positions pass through as they are and the
    // object's transform has no effect on them.
    std::vector<Vector3> WorldPositions() const;

    std::vector<Vector3> _Positions;
    // Says how _Positions is read. Switching it converts nothing, so the same numbers then mean
    // other places.
    bool _UseWorldSpace = true;
    bool _Loop = false;
    float _StartWidth = 1;
    float _EndWidth = 1;
    Color _StartColor{1, 1, 1, 1};
    Color _EndColor{1, 1, 1, 1};
    // Overwritten by each Collect, which passes its address on to Emit.
    Mesh mesh_;
};

}  // namespace Engine
