/*
 * Drags a content rectangle about inside a viewport, then lets it glide or spring back once the
 * drag ends. The drag handlers set the content's position directly, measured from where the press
 * began. LateUpdate reads the velocity from that motion and, when no drag is in progress, applies
 * the glide and the edge correction. Both ask CalculateOffset how far the content lies outside its
 * limits, which relies on ComputeBounds to bring content and view into one space.
 */
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content_);
    b.Field("viewport", &ScrollRect::viewport_);
    b.Field("horizontal", &ScrollRect::horizontal_);
    b.Field("vertical", &ScrollRect::vertical_);
    b.Field("movementType", &ScrollRect::movementType_);
    b.Field("elasticity", &ScrollRect::elasticity_);
    b.Field("inertia", &ScrollRect::inertia_);
    b.Field("decelerationRate", &ScrollRect::decelerationRate_);
}
TESSERA_CONTENT_NAME(ScrollRect, "Engine.ScrollRect");
// The numbers follow the order of the enumerators in the class, so a change of order there needs
// the same change here.
TESSERA_ENUM_VALUES(ScrollRect::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2});

namespace {

// Pulling past an edge moves the content less and less, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the pull and approaches viewSize without reaching it. With a
    // view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has carried the value past the target, or when it started there and did
    // not rise above it. Landing exactly on the target with no speed prevents oscillation around
    // the edge.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

// The component's own rectangle stands in only when no viewport was assigned. An assigned one is
// returned as it resolves, so callers check for null.
RectTransform* ScrollRect::Viewport() const {
    if (viewport_.IsAssigned()) return viewport_.Get();
    return GetComponent<RectTransform>();
}

unsigned ScrollRect::HandledPointerEvents() const {
    return PointerEvent::InitializeDrag | PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag;
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform* view = Viewport();
    RectTransform* content = content_.Get();
    if (!view || !content) return b;
    b.view = view->Rect();
    // Going through screen space works wherever the two objects sit in the hierarchy, and includes
    // their scale and rotation.
    const glm::mat3 toView = glm::inverse(view->LocalToScreen()) * content->LocalToScreen();
    const Rect r = content->Rect();
    const Vector2 corners[4] = {r.Min(), {r.Max().x, r.y}, r.Max(), {r.x, r.Max().y}};
    // The box starts from a transformed corner rather than from zero, which might lie outside the
    // content and would stretch the result.
    Vector2 min = Affine::Apply(toView, corners[0]), max = min;
    for (const Vector2& c : corners) {
        const Vector2 p = Affine::Apply(toView, c);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 size = max - min, center = (min + max) * 0.5f;
    const Vector2 excess = b.view.Size() - size;
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // With a view 300 high and content 100 high at its top (200 to 300), pivot y 1 moves
            // the centre from 250 down by 200 * 0.5 to 150. The bounds become 0 to 300, equal to
            // the view, so this resting place needs no correction.
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = b.view.Size()[axis];
        }
    b.content = Rect::MinMax(center - size * 0.5f, center + size * 0.5f);
    return b;
}

// Asks about a move before it is made. With a view from 0 to 100 and content from -20 to 180, a
// delta of 30 gives 10 to 210, and the offset is -10. An axis that does not scroll reports 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Bounds b = ComputeBounds();
    const Vector2 min = b.content.Min() + delta, max = b.content.Max() + delta;
    const Vector2 viewMin = b.view.Min(), viewMax = b.view.Max();
    const bool axes[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // One edge per axis is enough, because ComputeBounds never returns content smaller than
        // the view, so there cannot be a gap on both sides.
        if (min[axis] > viewMin[axis]) offset[axis] = viewMin[axis] - min[axis];
        else if (max[axis] < viewMax[axis]) offset[axis] = viewMax[axis] - max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 now = content->AnchoredPosition();
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    content->SetAnchoredPosition(p);
}

// Ends any glide before the drag itself begins, so old speed does not leak into the new estimate.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = Viewport();
    // Leaving dragging_ false here makes the OnDrag calls that follow do nothing.
    if (!content_ || !view) return;
    // The content follows the finger from where it went down, not from where the drag was recognised.
    pointerStart_ = view->ScreenToLocal(e.pressPosition);
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = Viewport();
    if (!dragging_ || !content_ || !view) return;
    // Computed from the stored start rather than added up per event, so clamping or rubber
    // resistance in one event does not build up into drift from the pointer.
    Vector2 position = contentStart_ + (view->ScreenToLocal(e.position) - pointerStart_);
    const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Vector2 viewSize = view->Rect().Size();
        // Adding the offset has put the content exactly on its edge, which is all Clamped needs.
        // Elastic then gives back a damped part of the overshoot: for an offset of -100 in a view
        // of 100, the content ends about 35.5 past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

// The velocity is kept, as LateUpdate continues the motion from it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Scrolling keeps its feel when the game is paused or slowed.
    const float dt = Runtime::Require().UnscaledDeltaTime();
    // The velocity estimate below divides by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over outside the limits even when inertia is off. It starts from
            // the current velocity, so a fling past the edge slows down and returns smoothly.
            if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
                // Speeds below one unit per second count as rest; otherwise the decay would go on
                // for a long time with no visible motion.
                velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of frame rate: two frames of
                // 0.25 s leave the same share as one of 0.5 s, about 0.37 at the default rate of
                // 0.135.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        // The offset is worked out again for the new position, since the one taken above describes
        // the content before this frame's glide.
        if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
        const Vector2 moved = (content->AnchoredPosition() - previousPosition_) / dt;
        // Blends towards the measured speed to smooth out uneven pointer events. A frame of 0.02 s
        // moves the estimate 20% of the way, and one of 0.1 s or longer replaces it.
        velocity_ = velocity_ + (moved - velocity_) * std::min(1.0f, dt * 10);
    }
    // Recorded on frames without a drag too, so that the first dragged frame measures only its own
    // movement. It must come after the estimate, which needs the previous frame's value.
    previousPosition_ = content->AnchoredPosition();
}

// The share of the hidden length that lies before the view's lower edge. With a view from 0 to 100
// and content from -50 to 250, 200 is hidden and the result is 50 / 200 = 0.25.
Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds b = ComputeBounds();
    Vector2 out{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.content.Size()[axis] - b.view.Size()[axis];
        // With nothing hidden there is no range to divide by, so the answer is one end or the
        // other.
        if (hidden <= 0) out[axis] = b.view.Min()[axis] > b.content.Min()[axis] ? 1.0f : 0.0f;
        else out[axis] = (b.view.Min()[axis] - b.content.Min()[axis]) / hidden;
    }
    return out;
}

// The inverse of NormalizedPosition: it finds where the content's lower edge should be and shifts
// by the difference. For p = 0.25 with 200 hidden, that edge goes 50 below the view's. Values
// outside 0 to 1 are not clamped, and the velocity is left alone.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Bounds b = ComputeBounds();
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.content.Size()[axis] - b.view.Size()[axis];
        if (hidden <= 0) continue;
        position[axis] += (b.view.Min()[axis] - p[axis] * hidden) - b.content.Min()[axis];
    }
    // Written directly rather than through SetContentPosition, so it also moves an axis on which
    // dragging is switched off.
    content->SetAnchoredPosition(position);
}

}  // namespace Engine
