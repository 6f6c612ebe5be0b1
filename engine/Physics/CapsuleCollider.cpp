/*
 * Treats a capsule as a straight spine with a radius around it. Dimensions derives both from the
 * stored fields and the scale, and the Bullet shape, the nearest point and the volume all start
 * from its result, so they describe the same capsule.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b) {
    b.Base<Collider>();
    b.Field("radius", &CapsuleCollider::radius_);
    b.Field("height", &CapsuleCollider::height_);
    b.Field("direction", &CapsuleCollider::direction_);
}
TESSERA_CONTENT_NAME(CapsuleCollider, "Engine.CapsuleCollider");

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfLength) const {
    // Clamped here too, since the reflected field is bound straight to the member and bypasses
    // SetDirection.
    const int axis = std::clamp(direction_, 0, 2);
    // The larger cross scale keeps the caps round. With the default fields and scale (1, 2, 3),
    // radius is 1.5 and halfLength 2 - 1.5 = 0.5; a height below twice the radius gives 0, a
    // sphere.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    radius = std::max(std::abs(radius_) * across, 1e-4f);
    halfLength = std::max(0.0f, std::abs(height_) * scale[axis] * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    // Bullet's capsule height leaves out the caps, so it gets the spine's length alone.
    switch (std::clamp(direction_, 0, 2)) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default: return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

Vector3 CapsuleCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    Vector3 spine(0);
    const int axis = std::clamp(direction_, 0, 2);
    spine[axis] = std::clamp(p[axis], -half, half);
    const Vector3 d = p - spine;
    const float len = glm::length(d);
    // The radius is at least 1e-4, so a point on the spine returns as it is and never reaches the
    // division.
    return len <= r ? p : spine + d * (r / len);
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    return Math::Pi * r * r * (2 * half) + 4.0f / 3.0f * Math::Pi * r * r * r;
}

}  // namespace Engine
