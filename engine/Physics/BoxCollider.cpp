/*
 * Turns a size and a scale into a Bullet box, a nearest point and a volume, taking the size's
 * absolute value so that a negative one acts like its positive twin.
 */
#include "engine/Physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Physics/BulletConvert.h"

namespace Engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>();
    b.Field("size", &BoxCollider::size_);
}
TESSERA_CONTENT_NAME(BoxCollider, "Engine.BoxCollider");

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a zero size from
    // making a flat box.
    const Vector3 half = glm::max(glm::abs(size_) * scale * 0.5f, Vector3(1e-4f));
    return std::make_unique<btBoxShape>(BulletConvert::ToBt(half));
}

// `p` is relative to the box's centre; a point inside comes back unchanged.
Vector3 BoxCollider::ClosestPointInShape(const Vector3& p, const Vector3& scale) const {
    const Vector3 half = glm::abs(size_) * scale * 0.5f;
    return glm::clamp(p, -half, half);
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 s = glm::abs(size_) * scale;
    return s.x * s.y * s.z;
}

}  // namespace Engine
