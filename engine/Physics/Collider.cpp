/*
 * Holds a collider's settings and cached Bullet shape, and tells the physics world when they
 * change. Enabling registers the collider; a new trigger flag, centre or dimension then marks it
 * pending through binding_.world, and is merely stored while that is null. ShapePose() supplies
 * the pose and absolute scale from which bounds and closest points are worked out.
 */
#include "engine/Physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/PhysicsWorldBullet.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Physics/SharedShapes.h"

namespace Engine {

SceneObject* Collision::Object() const { return collider ? collider->Object() : nullptr; }

void Collider::Reflect(TypeBuilder<Collider>& b) {
    b.Field("isTrigger", &Collider::isTrigger_);
    b.Field("center", &Collider::center_);
    b.Field("sharedMaterial", &Collider::sharedMaterial_);
}

Collider::Collider() = default;

Collider::~Collider() {
    if (binding_.world) binding_.world->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorldBullet::Of(Runtime::Require()).Register(*this); }

void Collider::OnDisable() {
    if (binding_.world) binding_.world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (binding_.world) binding_.world->MarkPending(*this);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    if (binding_.world) binding_.world->MarkPending(*this);
}

void Collider::ShapeChanged() {
    // Scales from ShapePose() are absolute, so -1 matches none of them: the next Shape() call
    // rebuilds, and GetBounds() builds its own until then.
    shapeScale_ = Vector3(-1);
    if (binding_.world) binding_.world->MarkPending(*this);
}

void Collider::SetSharedMaterial(PhysicMaterial* material) {
    sharedMaterial_ = material;
    PhysicMaterial::Touch();
}

PhysicMaterial* Collider::Material() {
    // A copy is made on first use and again once another material has been assigned. Replacing
    // ownMaterial_ destroys the earlier copy, so pointers to it end there.
    if (!ownMaterial_ || sharedMaterial_.Get() != ownMaterial_.get()) {
        const PhysicMaterial& from = SurfaceMaterial();
        auto copy = std::make_unique<PhysicMaterial>();
        copy->SetName(from.Name().empty() ? "Instance" : from.Name() + " (Instance)");
        copy->SetDynamicFriction(from.DynamicFriction());
        copy->SetStaticFriction(from.StaticFriction());
        copy->SetBounciness(from.Bounciness());
        ownMaterial_ = std::move(copy);
        SetSharedMaterial(ownMaterial_.get());
    }
    return ownMaterial_.get();
}

const PhysicMaterial& Collider::SurfaceMaterial() const {
    const PhysicMaterial* m = sharedMaterial_.Get();
    return m ? *m : PhysicMaterial::Default();
}

RigidBody* Collider::AttachedRigidbody() const {
    if (binding_.body) return binding_.body;
    return Object() ? Object()->GetComponentInParent<RigidBody>() : nullptr;
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Transform& t = GetTransform();
    const Vector3 lossy = t.LossyScale();
    rotation = t.Rotation();
    // The signed scale mirrors the centre, while the shape gets absolute values. With position
    // (10,0,0), a 90 degree turn about z, scale (2,1,1) and centre (1,0,0), the offset (2,0,0)
    // turns to (0,2,0), giving (10,2,0).
    position = t.Position() + rotation * (lossy * center_);
    scale = glm::abs(lossy);
}

btCollisionShape* Collider::Shape(const Vector3& scale) {
    if (!shape_ || scale != shapeScale_) {
        shape_ = SharedShapes::Share(BuildShape(scale));
        shapeScale_ = scale;
    }
    return shape_.get();
}

Bounds Collider::GetBounds() const {
    Vector3 p, scale;
    Quaternion q;
    ShapePose(p, q, scale);
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = shape_.get();
    // A const call leaves the cache alone, so a missing or outdated shape is built for this call
    // only.
    if (!shape || scale != shapeScale_) {
        temporary = BuildShape(scale);
        shape = temporary.get();
    }
    btVector3 min, max;
    shape->getAabb(BulletConvert::ToBt(p, q), min, max);
    return Bounds::FromMinMax(BulletConvert::ToGlm(min), BulletConvert::ToGlm(max));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    Vector3 p, scale;
    Quaternion q;
    ShapePose(p, q, scale);
    // The query goes into the shape's unrotated frame and back; scale is passed along, not divided
    // out, so distances stay in world units.
    return p + q * ClosestPointInShape(glm::inverse(q) * (position - p), scale);
}

}  // namespace Engine
