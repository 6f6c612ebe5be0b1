/*
 * Converts poses between world space and an object's local space under its parent, reusing the
 * last parent's pose while siblings follow each other; Forget has to run once transforms were
 * moved by other means.
 */
#include "engine/Physics/PoseCache.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"

namespace Engine {

void PoseCache::CacheParent(const SceneObject& parent) {
    if (&parent == parent_) return;
    const Transform& pt = parent.GetTransform();
    position_ = pt.Position();
    rotation_ = pt.Rotation();
    inverse_ = glm::inverse(rotation_);
    scale_ = pt.LossyScale();
    // On an axis where the parent's scale is zero, Write stores local coordinate zero instead of
    // dividing by it.
    auto safe = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    inverseScale_ = {safe(scale_.x), safe(scale_.y), safe(scale_.z)};
    parent_ = &parent;
}

void PoseCache::Read(const SceneObject& o, Vector3& position, Quaternion& rotation) {
    const Transform& t = o.GetTransform();
    const SceneObject* parent = o.Parent();
    if (!parent) {
        position = t.LocalPosition();
        rotation = t.LocalRotation();
        return;
    }
    CacheParent(*parent);
    position = position_ + rotation_ * (scale_ * t.LocalPosition());
    rotation = rotation_ * t.LocalRotation();
}

void PoseCache::Write(SceneObject& o, const Vector3& position, const Quaternion& rotation) {
    Transform& t = o.GetTransform();
    if (const SceneObject* parent = o.Parent()) {
        CacheParent(*parent);
        // Undoes Read's steps in reverse: under an unrotated parent at x 10 with scale 2, world x
        // 14 becomes local x 2.
        t.SetLocalPosition((inverse_ * (position - position_)) * inverseScale_);
        t.SetLocalRotation(inverse_ * rotation);
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
    }
    if (o.ChildCount() > 0) parent_ = nullptr;  // its children's cached parent pose is stale now
}

}  // namespace Engine
