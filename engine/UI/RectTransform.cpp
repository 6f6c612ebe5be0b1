/*
 * Works out where an object's rectangle lies on screen. Resolve climbs the parents to a root
 * canvas or a parentless object, then applies Place at each level on the way back, multiplying the
 * matrices. These queries store no result, so each call climbs the chain again. The position lives
 * in the object's Transform; anchors, pivot and size delta are kept here.
 */
#include "engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"

namespace Engine {

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin_);
    b.Field("anchorMax", &RectTransform::anchorMax_);
    b.Field("pivot", &RectTransform::pivot_);
    b.Field("sizeDelta", &RectTransform::sizeDelta_);
}
TESSERA_CONTENT_NAME(RectTransform, "Engine.RectTransform");

namespace {

// glm matrices are indexed by column: the first two hold the turned and scaled axes, the third the
// translation. A point is thus scaled, then turned, then moved.
glm::mat3 TranslateRotateScale(Vector2 t, float radians, Vector2 s) {
    const float c = std::cos(radians), sn = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0);
    m[2] = glm::vec3(t.x, t.y, 1);
    return m;
}

// Only the turn about the view axis matters on a flat canvas.
float RollOf(const Transform& tf) {
    // The angle is read from where the right axis ends up: turned a quarter anticlockwise it
    // points along y, giving pi/2.
    const Vector3 right = tf.LocalRotation() * Math::Right;
    return std::atan2(right.y, right.x);
}

struct Frame {
    Rect rect;
    glm::mat3 toScreen{1.0f};
};

Frame Resolve(const SceneObject& object) {
    // A root canvas ends the climb with its own rectangle and matrix, so parents above it have no
    // effect.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return {canvas->RootRect(), canvas->RootToScreen()};
    // With no root canvas above, the screen acts as the parent, and its units are pixels.
    if (!object.Parent()) {
        const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        const auto p = RectTransform::Place(object, screen);
        return {p.rect, p.toParent};
    }
    const Frame parent = Resolve(*object.Parent());
    const auto p = RectTransform::Place(object, parent.rect);
    // The object's own matrix stands on the right, so it is applied to a point before the
    // parent's.
    return {p.rect, parent.toScreen * p.toParent};
}

}  // namespace

RectTransform::Placement RectTransform::Place(const SceneObject& object, const Engine::Rect& parentRect) {
    const Transform& tf = object.GetTransform();
    const Vector3 local = tf.LocalPosition();
    const Vector3 scale = tf.LocalScale();
    const float roll = RollOf(tf);
    const auto* rt = object.GetComponent<RectTransform>();
    // An object without a RectTransform passes on its parent's rectangle but still adds its own
    // move, turn and scale.
    if (!rt) return {parentRect, TranslateRotateScale({local.x, local.y}, roll, {scale.x, scale.y})};

    const Vector2 parentMin = parentRect.Min();
    const Vector2 parentSize = parentRect.Size();
    const Vector2 anchorMin = parentMin + rt->anchorMin_ * parentSize;
    const Vector2 anchorMax = parentMin + rt->anchorMax_ * parentSize;
    // A parent 400 wide with anchors 0 and 1 and a size delta of -20 gives 380; with equal anchors
    // the delta is the size itself.
    const Vector2 size = anchorMax - anchorMin + rt->sizeDelta_;
    // For a parent from 0 to 400, anchors 0.25 and 0.75, pivot 0.5 and local x 10, the pivot lands
    // at 100 + 100 + 10 = 210.
    const Vector2 pivotAt = anchorMin + (anchorMax - anchorMin) * rt->pivot_ + Vector2(local.x, local.y);
    // The pivot is the origin of the object's own space, so turning and scaling happen about it:
    // width 100 and pivot 0.5 start at -50.
    const Vector2 min = -rt->pivot_ * size;
    return {Engine::Rect{min.x, min.y, size.x, size.y}, TranslateRotateScale(pivotAt, roll, {scale.x, scale.y})};
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Transform& tf = GetTransform();
    // Depth is carried over, as the anchored position has only x and y.
    tf.SetLocalPosition({p.x, p.y, tf.LocalPosition().z});
}

// Solves Place's size formula for the delta: size 300 in a parent 400 wide with anchors 0 and 1
// stores -100. With such anchors the size still follows later changes of the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize{0, 0};
    if (SceneObject* parent = Object()->Parent()) parentSize = Resolve(*parent).rect.Size();
    else parentSize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
}

Engine::Rect RectTransform::Rect() const { return Resolve(*Object()).rect; }

glm::mat3 RectTransform::LocalToScreen() const { return Resolve(*Object()).toScreen; }

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    const Frame f = Resolve(*Object());
    const Vector2 min = f.rect.Min(), max = f.rect.Max();
    // Corners run from lower left to lower right, upper right and upper left in the object's own
    // space; a turn or flip can put them elsewhere on screen.
    out[0] = Affine::Apply(f.toScreen, min);
    out[1] = Affine::Apply(f.toScreen, {max.x, min.y});
    out[2] = Affine::Apply(f.toScreen, max);
    out[3] = Affine::Apply(f.toScreen, {min.x, max.y});
}

Engine::Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // The box encloses the turned corners, so a square of side 100 turned by 45 degrees gives
    // about 141 each way.
    Vector2 min = c[0], max = c[0];
    for (const Vector2& p : c) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Engine::Rect::MinMax(min, max);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    // Needs a matrix that can be inverted, so no zero scale between the object and its root.
    return Affine::Apply(glm::inverse(LocalToScreen()), screenPoint);
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 localPoint) const { return Affine::Apply(LocalToScreen(), localPoint); }

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Frame f = Resolve(*Object());
    return f.rect.Contains(Affine::Apply(glm::inverse(f.toScreen), screenPoint));
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    // Does not stop at the first canvas: each one higher up replaces the last, so the topmost
    // wins, and null means there is none.
    for (const SceneObject* o = Object(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace Engine
