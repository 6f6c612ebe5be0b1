// Conversions between the runtime's glm types and Bullet's; included by the physics sources only.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/Math/Math.h"

namespace Engine::BulletConvert {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace Engine::BulletConvert
