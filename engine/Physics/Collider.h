// Base of the collision shapes. Solid colliders become part of the rigid body above them, or static
// geometry when there is none; triggers only report overlaps.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Math/Bounds.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/PhysicsWorldKey.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorldBullet;
class RigidBody;

class Collider : public Component {
    TESSERA_TYPE(Collider);

public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The shared asset (or null for the default surface); Material() makes this collider's own copy on
    // first use, after which both return that copy.
    PhysicMaterial* SharedMaterial() const { return sharedMaterial_.Get(); }
    void SetSharedMaterial(PhysicMaterial* material);
    PhysicMaterial* Material();
    const PhysicMaterial& SurfaceMaterial() const;

    // The body this collider moves with: the nearest rigid body on its object or above it.
    RigidBody* AttachedRigidbody() const;
    // World-space box around the collider as it is placed now.
    Engine::Bounds GetBounds() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;

    // World pose of the shape's frame (the object's pose moved by the centre) and the object's absolute scale.
    void ShapePose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    // Cubic metres of the shape at that scale.
    virtual float Volume(const Vector3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // What the physics world keeps on the collider while it is registered.
    struct Binding {
        PhysicsWorldBullet* world = nullptr;
        RigidBody* body = nullptr;  // body carrying it: as a compound child, or followed by its trigger object
        std::unique_ptr<btCollisionObject> object;  // own object, for static colliders and triggers
        bool objectInWorld = false;
        bool objectFollows = false;
        bool pending = false;
        Vector3 relPosition{0, 0, 0};  // followed triggers: pose in the body's frame
        Quaternion relRotation{1, 0, 0, 0};
        Vector3 syncPosition{0, 0, 0};  // static colliders: object pose last pushed to the world
        Quaternion syncRotation{1, 0, 0, 0};
        std::uint64_t syncStamp = 0;  // Transform::LastStamp() when the sync pose was taken
    };
    Binding& Bound(PhysicsWorldKey) { return binding_; }
    const Binding& Bound(PhysicsWorldKey) const { return binding_; }
    // The Bullet shape for a world scale, rebuilt only when the scale or the dimensions changed.
    btCollisionShape* Shape(PhysicsWorldKey, const Vector3& scale) { return Shape(scale); }

protected:
    Collider();
    // The Bullet shape for the given world scale (absolute values), centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    // Closest point in the shape's own frame (origin at the centre, unrotated, already scaled).
    virtual Vector3 ClosestPointInShape(const Vector3& p, const Vector3& scale) const = 0;
    // Size, radius or points changed: the world rebuilds the shape before the next step or query.
    void ShapeChanged();

private:
    btCollisionShape* Shape(const Vector3& scale);

    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};
    Ref<PhysicMaterial> sharedMaterial_;
    std::unique_ptr<PhysicMaterial> ownMaterial_;

    std::shared_ptr<btCollisionShape> shape_;  // shared with every collider of the same kind and size
    Vector3 shapeScale_{0, 0, 0};
    Binding binding_;
};

}  // namespace Engine
