/*
 * Composes world poses from local ones by walking the parent chain on each call; no world value is
 * cached, so the cost grows with depth. World setters go the other way: they convert the value
 * into the parent's space, store it as a local field and call Touch(), whose stamp lets ChainStamp
 * reveal the change.
 */
#include "engine/Core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/SceneObject.h"

namespace Engine {

Transform* Transform::Parent() const {
    SceneObject* p = Object()->Parent();
    return p ? &p->GetTransform() : nullptr;
}

// Moving a parent does not stamp its children, so the newest stamp on the chain is taken: own 3
// and parent 9 give 9.
std::uint64_t Transform::ChainStamp() const {
    std::uint64_t stamp = stamp_;
    for (const SceneObject* o = Object()->Parent(); o; o = o->Parent()) stamp = std::max(stamp, o->GetTransform().stamp_);
    return stamp;
}

Matrix4 Transform::LocalToWorld() const {
    // Applied right to left: scale, then rotation, then translation, the same order as in
    // TransformPoint.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (const Transform* p = Parent()) return p->LocalToWorld() * local;
    return local;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const {
    if (const Transform* p = Parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

Quaternion Transform::Rotation() const {
    if (const Transform* p = Parent()) return glm::normalize(p->Rotation() * localRotation_);
    return localRotation_;
}

// Multiplies per axis and ignores rotations between levels, so under an unevenly scaled parent a
// rotated child's value is only approximate.
Vector3 Transform::LossyScale() const {
    if (const Transform* p = Parent()) return p->LossyScale() * localScale_;
    return localScale_;
}

// With a parent at x = 10 and scale 2, unrotated, world x = 14 is stored as local x = 2.
void Transform::SetPosition(const Vector3& p) {
    if (const Transform* parent = Parent())
        localPosition_ = parent->InverseTransformPoint(p);
    else
        localPosition_ = p;
    Touch();
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    if (const Transform* parent = Parent())
        localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * q);
    else
        localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    const Vector3 local = localPosition_ + localRotation_ * (localScale_ * p);
    if (const Transform* parent = Parent()) return parent->TransformPoint(local);
    return local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Ancestors are undone first, from the root down, then this transform's translation, rotation
    // and scale.
    const Vector3 inParent = Parent() ? Parent()->InverseTransformPoint(p) : p;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity.
    auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    return unrotated * Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

// Applies scale and rotation but no translation, as suits offsets.
Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 local = localRotation_ * (localScale_ * v);
    if (const Transform* parent = Parent()) return parent->TransformVector(local);
    return local;
}

void Transform::Rotate(const Vector3& eulerDegrees, bool world) {
    const Quaternion r = Math::Euler(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about local ones.
    if (world)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::Translate(const Vector3& delta, bool world) {
    // A local delta is only rotated, not scaled, so its length stays in world units.
    SetPosition(Position() + (world ? delta : TransformDirection(delta)));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    SetRotation(Math::LookRotation(worldTarget - Position(), worldUp));
}

}  // namespace Engine
