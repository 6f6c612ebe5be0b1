// Starting tweens: each factory schedules a tween on the running runtime and returns its handle.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Tween/PathSpace.h"
#include "engine/Tween/Tween.h"

namespace Engine {

class IAlphaTarget;
class SceneObject;
class Transform;

namespace Tweens {

// A transform's tweens belong to its object: killing or destroying the object ends them.
Tween Move(Transform& target, const Vector3& to, float duration);
Tween LocalMove(Transform& target, const Vector3& to, float duration);
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween MoveZ(Transform& target, float to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalMoveZ(Transform& target, float to, float duration);

// Rotations slerp along the shortest arc to the end rotation; Euler angles are degrees.
Tween Rotate(Transform& target, const Vector3& eulerDegrees, float duration);
Tween Rotate(Transform& target, const Quaternion& to, float duration);
Tween LocalRotate(Transform& target, const Vector3& eulerDegrees, float duration);
Tween LocalRotate(Transform& target, const Quaternion& to, float duration);

Tween Scale(Transform& target, const Vector3& to, float duration);
Tween Scale(Transform& target, float to, float duration);
Tween ScaleX(Transform& target, float to, float duration);
Tween ScaleY(Transform& target, float to, float duration);
Tween ScaleZ(Transform& target, float to, float duration);

// The target must be a runtime object (a component, usually); it belongs to that component's object.
Tween Fade(IAlphaTarget& target, float to, float duration);

// Value tweens call `setter` each frame; with an owner they end when it is destroyed and die with Kill(owner).
Tween Value(float from, float to, float duration, std::function<void(float)> setter, SceneObject* owner = nullptr);
Tween Value(const Vector3& from, const Vector3& to, float duration, std::function<void(const Vector3&)> setter,
            SceneObject* owner = nullptr);
Tween Value(const Color& from, const Color& to, float duration, std::function<void(const Color&)> setter,
            SceneObject* owner = nullptr);

// A cubic Bezier path from where the transform is when the tween starts; `points` holds one
// (control1, control2, end) triple per segment. Travels at uniform speed along the curve.
// Throws std::invalid_argument unless the points come in whole triples.
Tween Path(Transform& target, std::vector<Vector3> points, float duration, PathSpace space = PathSpace::World);

// Ends every tween belonging to `target` (see above) and returns how many.
int Kill(SceneObject* target, bool complete = false);
std::size_t ActiveCount();
std::size_t ActiveCount(SceneObject* target);

}  // namespace Tweens
}  // namespace Engine
