// The interface layout of an object: anchors in its parent's rectangle, pivot and size. The anchored
// position is the object's local position (x, y), so position tweens move interface elements too.
#pragma once

#include <glm/mat3x3.hpp>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/UI/Rect.h"

namespace Engine {

class Canvas;

class RectTransform final : public Component {
    TESSERA_TYPE(RectTransform);

public:
    enum class Axis { Horizontal, Vertical };

    // Where an object lies inside its parent: its rectangle around its pivot (canvas units) and the
    // matrix from its own space into its parent's.
    struct Placement {
        Engine::Rect rect;
        glm::mat3 toParent{1.0f};
    };
    // The placement of any object, with or without a RectTransform (without one, it takes its parent's
    // rectangle, offset and scaled by its transform).
    static Placement Place(const SceneObject& object, const Engine::Rect& parentRect);

    bool IsBehaviour() const override { return false; }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Sets the size along one axis, whatever the anchors stretch.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle around the pivot in this object's own space (canvas units).
    Engine::Rect Rect() const;
    Vector2 Size() const { return Rect().Size(); }
    // From this object's space to screen pixels (origin bottom-left).
    glm::mat3 LocalToScreen() const;
    // Corners in screen pixels, counter-clockwise from bottom-left.
    void GetScreenCorners(Vector2 out[4]) const;
    // The screen-pixel bounds of the corners.
    Engine::Rect ScreenRect() const;
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    Vector2 LocalToScreenPoint(Vector2 localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The root canvas above this object (null when it is not under one).
    Canvas* RootCanvas() const;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

namespace Affine {
inline Vector2 Apply(const glm::mat3& m, Vector2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}
}  // namespace Affine

}  // namespace Engine
