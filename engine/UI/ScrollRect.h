// A view whose content rectangle the pointer drags horizontally and/or vertically inside a viewport,
// with inertia after the release and an elastic or hard stop at the content's edges.
#pragma once

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/UI/IPointerHandler.h"
#include "engine/UI/Rect.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Behaviour, public IPointerHandler {
    TESSERA_TYPE(ScrollRect);

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* rt) { content_ = rt; }
    // The visible area; its own object's rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* rt) { viewport_ = rt; }
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    // Seconds the content takes to spring back inside its bounds.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The share of velocity left after one second of free movement.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }

    // Canvas units per second.
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    // 0 at the left (bottom) end of the content, 1 at the right (top) end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({NormalizedPosition().x, v}); }

    unsigned HandledPointerEvents() const override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Inertia, springing back and the velocity estimate while dragging, after the frame's updates.
    void LateUpdate() override;
    void OnDisable() override;

protected:
    // The content's bounds and the viewport's rectangle, both in the viewport's space.
    struct Bounds {
        Rect view, content;
    };
    Bounds ComputeBounds() const;
    // How far the content must move to sit inside its bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchoredPosition);

private:
    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStart_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 previousPosition_{0, 0};
};

}  // namespace Engine
