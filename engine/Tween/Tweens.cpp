/*
 * Each factory wraps its target in a driver, and Schedule puts that driver in a TweenCore, hands
 * the core to the scheduler and returns a handle to it. Transform and fade tweens read their start
 * value when the tween starts, after any delay, not when the factory is called. The owner passed
 * to Schedule is what Kill and the per-target count match, while the driver's own check ends the
 * tween when its target is gone.
 */
#include "engine/Tween/Tweens.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/IAlphaTarget.h"
#include "engine/Tween/PathDriver.h"
#include "engine/Tween/PropertyDriver.h"
#include "engine/Tween/TweenCore.h"
#include "engine/Tween/TweenScheduler.h"

namespace Engine::Tweens {
namespace {

TweenScheduler& Scheduler() { return Runtime::Require().Service<TweenScheduler>(); }

// The scheduler and the returned handle share the core, so a caller may drop the handle and the
// tween still runs. Settings chained on the handle take effect because the core first advances in
// a later call, not here.
Tween Schedule(float duration, SceneObject* owner, std::unique_ptr<TweenDriver> driver) {
    auto core = std::make_shared<TweenCore>(duration, owner, std::move(driver));
    Scheduler().Add(core);
    return Tween(std::move(core));
}

// The accessors run only while the handle is alive, which the driver checks before every call.
template <class V, class Get, class Set>
Tween TransformTween(Transform& target, V to, float duration, Get get, Set set) {
    // Captured by value in all three lambdas, so the driver holds a checkable reference rather
    // than a Transform& that would dangle once the transform is destroyed.
    Ref<Transform> ref(&target);
    auto driver = std::make_unique<PropertyDriver<V>>(
        [ref] { return static_cast<bool>(ref); }, [ref, get] { return get(*ref); },
        [ref, set](const V& v) { set(*ref, v); }, to);
    // The owner is the scene object, not the transform, so Kill on the object finds this tween.
    return Schedule(duration, target.Object(), std::move(driver));
}

// One axis of a vector property, leaving the other two as they are at each frame.
template <class Get, class Set>
Tween AxisTween(Transform& target, int axis, float to, float duration, Get get, Set set) {
    // V is float here, so a relative tween offsets just this axis: x starting at 3 with `to` 2
    // ends at 5.
    return TransformTween(
        target, to, duration, [get, axis](Transform& t) { return get(t)[axis]; },
        [get, set, axis](Transform& t, float v) {
            // Read again on each write, so MoveX and MoveY can run on one transform together: at
            // (1, 2, 3), writing 5 to axis 0 gives (5, 2, 3) and keeps whatever y the other tween
            // wrote.
            Vector3 value = get(t);
            value[axis] = v;
            set(t, value);
        });
}

// Free functions, because the templates call get(t) and set(t, v), a form a pointer to a member
// function doesn't support.
Vector3 WorldPosition(Transform& t) { return t.Position(); }
void SetWorldPosition(Transform& t, const Vector3& v) { t.SetPosition(v); }
Vector3 LocalPosition(Transform& t) { return t.LocalPosition(); }
void SetLocalPosition(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
Vector3 LocalScale(Transform& t) { return t.LocalScale(); }
void SetLocalScale(Transform& t, const Vector3& v) { t.SetLocalScale(v); }
Quaternion WorldRotation(Transform& t) { return t.Rotation(); }
void SetWorldRotation(Transform& t, const Quaternion& q) { t.SetRotation(q); }
Quaternion LocalRotation(Transform& t) { return t.LocalRotation(); }
void SetLocalRotation(Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }

// Animates a number that lives nowhere but in the setter: the getter returns the captured `from`,
// so the start value is fixed at creation. With SetRelative, from 10 and to 5 ends at 15.
template <class V, class Setter>
Tween ValueTween(const V& from, const V& to, float duration, Setter setter, SceneObject* owner) {
    std::function<bool()> alive;
    // Without an owner `alive` stays empty, which PropertyDriver::Alive takes as true, so such a
    // tween ends only by completing or through its handle.
    if (owner) alive = [ref = Ref<SceneObject>(owner)] { return static_cast<bool>(ref); };
    auto driver = std::make_unique<PropertyDriver<V>>(
        std::move(alive), [from] { return from; }, [setter = std::move(setter)](const V& v) { setter(v); }, to);
    return Schedule(duration, owner, std::move(driver));
}

}  // namespace

// Both ends are world positions; LocalMove interpolates in the parent's space instead, so its
// motion is carried along by a moving parent.
Tween Move(Transform& target, const Vector3& to, float duration) {
    return TransformTween(target, to, duration, WorldPosition, SetWorldPosition);
}
Tween LocalMove(Transform& target, const Vector3& to, float duration) {
    return TransformTween(target, to, duration, LocalPosition, SetLocalPosition);
}
// Axes are indices into the vector: 0 is x, 1 is y, 2 is z.
Tween MoveX(Transform& target, float to, float duration) {
    return AxisTween(target, 0, to, duration, WorldPosition, SetWorldPosition);
}
Tween MoveY(Transform& target, float to, float duration) {
    return AxisTween(target, 1, to, duration, WorldPosition, SetWorldPosition);
}
Tween MoveZ(Transform& target, float to, float duration) {
    return AxisTween(target, 2, to, duration, WorldPosition, SetWorldPosition);
}
Tween LocalMoveX(Transform& target, float to, float duration) {
    return AxisTween(target, 0, to, duration, LocalPosition, SetLocalPosition);
}
Tween LocalMoveY(Transform& target, float to, float duration) {
    return AxisTween(target, 1, to, duration, LocalPosition, SetLocalPosition);
}
Tween LocalMoveZ(Transform& target, float to, float duration) {
    return AxisTween(target, 2, to, duration, LocalPosition, SetLocalPosition);
}

// The angles become one orientation before the tween starts, so the number of turns is lost. From
// an unrotated start, 270 degrees about one axis turns 90 degrees the other way, and 360 doesn't
// visibly turn at all.
Tween Rotate(Transform& target, const Vector3& eulerDegrees, float duration) {
    return Rotate(target, Math::Euler(eulerDegrees), duration);
}
// With SetRelative, `to` is multiplied on the right of the start rotation, so it is a turn to add
// rather than an orientation to reach.
Tween Rotate(Transform& target, const Quaternion& to, float duration) {
    return TransformTween(target, to, duration, WorldRotation, SetWorldRotation);
}
Tween LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration) {
    return LocalRotate(target, Math::Euler(eulerDegrees), duration);
}
Tween LocalRotate(Transform& target, const Quaternion& to, float duration) {
    return TransformTween(target, to, duration, LocalRotation, SetLocalRotation);
}

Tween Scale(Transform& target, const Vector3& to, float duration) {
    return TransformTween(target, to, duration, LocalScale, SetLocalScale);
}
// Fills all three components: 2 scales towards (2, 2, 2), whatever proportions the object starts
// with.
Tween Scale(Transform& target, float to, float duration) { return Scale(target, Vector3(to), duration); }
Tween ScaleX(Transform& target, float to, float duration) {
    return AxisTween(target, 0, to, duration, LocalScale, SetLocalScale);
}
Tween ScaleY(Transform& target, float to, float duration) {
    return AxisTween(target, 1, to, duration, LocalScale, SetLocalScale);
}
Tween ScaleZ(Transform& target, float to, float duration) {
    return AxisTween(target, 2, to, duration, LocalScale, SetLocalScale);
}

Tween Fade(IAlphaTarget& target, float to, float duration) {
    Ref<IAlphaTarget> ref(&target);
    // Checked before anything is scheduled, since the accessors below reach the target only
    // through this reference.
    if (!ref.IsAssigned()) throw std::invalid_argument("a fade target must be a runtime object");
    SceneObject* owner = nullptr;
    // The interface itself doesn't lead to an owner, so the concrete object is asked: a component
    // gives its scene object, a scene object is its own owner. If neither cast fits, the owner
    // stays null and the tween can't be found by Kill(target), though it still ends with the
    // target.
    if (auto* c = dynamic_cast<Component*>(&target))
        owner = c->Object();
    else
        owner = dynamic_cast<SceneObject*>(&target);
    auto driver = std::make_unique<PropertyDriver<float>>(
        [ref] { return static_cast<bool>(ref); }, [ref] { return ref->Alpha(); },
        [ref](const float& a) { ref->SetAlpha(a); }, to);
    return Schedule(duration, owner, std::move(driver));
}

// The setter is called unchecked, so it must not be empty: an empty std::function throws
// std::bad_function_call at the first value applied.
Tween Value(float from, float to, float duration, std::function<void(float)> setter, SceneObject* owner) {
    return ValueTween<float>(from, to, duration, std::move(setter), owner);
}
Tween Value(const Vector3& from, const Vector3& to, float duration, std::function<void(const Vector3&)> setter,
            SceneObject* owner) {
    return ValueTween<Vector3>(from, to, duration, std::move(setter), owner);
}
Tween Value(const Color& from, const Color& to, float duration, std::function<void(const Color&)> setter,
            SceneObject* owner) {
    return ValueTween<Color>(from, to, duration, std::move(setter), owner);
}

// The driver is built as an argument, before Schedule runs, so a constructor that throws leaves no
// tween behind.
Tween Path(Transform& target, std::vector<Vector3> points, float duration, PathSpace space) {
    return Schedule(duration, target.Object(), std::make_unique<PathDriver>(target, std::move(points), space));
}

int Kill(SceneObject* target, bool complete) { return Scheduler().Kill(target, complete); }

// Asks for the current runtime and an existing scheduler instead of going through Scheduler(), so
// counting gives 0 when either is absent.
std::size_t ActiveCount() {
    auto* rt = Runtime::Current();
    auto* s = rt ? rt->FindService<TweenScheduler>() : nullptr;
    return s ? s->ActiveCount() : 0;
}

std::size_t ActiveCount(SceneObject* target) {
    auto* rt = Runtime::Current();
    auto* s = rt ? rt->FindService<TweenScheduler>() : nullptr;
    return s ? s->ActiveCount(target) : 0;
}

}  // namespace Engine::Tweens
