/*
 * Gives a sphere's Bullet shape, closest point and volume from one stored radius. All three go
 * through ScaledRadius, so they agree on the size.
 */
#include "engine/Physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>();
    b.Field("radius", &SphereCollider::radius_);
}
TESSERA_CONTENT_NAME(SphereCollider, "Engine.SphereCollider");

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vector3& scale) const {
    // Radius 0.5 under scale (1, 2, 3) gives 1.5. The 1e-4 floor keeps the result above zero when
    // the radius or scale is zero.
    return std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Vector3 SphereCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    const float d = glm::length(p);
    // The division runs only when d exceeds r, so d cannot be zero there.
    return d <= r ? p : p * (r / d);
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * Math::Pi * r * r * r;
}

}  // namespace Engine
