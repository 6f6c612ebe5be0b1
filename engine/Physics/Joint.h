// Base of the joints between this object's rigid body and a connected body (or the world).
#pragma once

#include <memory>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Physics/PhysicsWorldKey.h"
#include "engine/Physics/RigidBody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace Engine {

class PhysicsWorldBullet;

class Joint : public Component {
    TESSERA_TYPE(Joint);

public:
    ~Joint() override;
    bool IsBehaviour() const override { return false; }

    // Null joins the body to the world.
    RigidBody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(RigidBody* body);
    // A connected body was given and has since been destroyed (the joint then holds nothing, not the world).
    bool ConnectedBodyLost() const { return connectedBody_.IsAssigned() && !connectedBody_.Get(); }
    // Anchor point in this object's local space; the axis in local directions.
    const Vector3& Anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& Axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    // While on, the connected anchor is recomputed to coincide with the anchor whenever the joint is set up;
    // switching it off keeps the last value.
    bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    // In the connected body's local space, or world space without one.
    const Vector3& ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor);
    // Kept for the designers' data; Bullet's solver has no per-joint mass scaling.
    float MassScale() const { return massScale_; }
    void SetMassScale(float s) { massScale_ = s; }
    // 0 (or less) makes the joint one-way: it moves this body and never the connected one, as if the connected
    // body were infinitely heavy (a rope whose links must not drag what they hang from). Bullet's solver
    // scales no mass per joint, so any positive value acts as 1, the ordinary two-way joint. Switching
    // between the two keeps the joint's frames, so its rest pose and limits stay where they were.
    float ConnectedMassScale() const { return connectedMassScale_; }
    void SetConnectedMassScale(float s);
    bool IsOneWay() const { return connectedMassScale_ <= 0; }
    // Joined bodies do not collide with each other unless this is on.
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // A local direction the frames' x axis is aligned with (zero: any perpendicular to the axis).
    virtual Vector3 SecondaryAxis() const { return Vector3(0.0f); }

    void OnEnable() override;
    void OnDisable() override;

    // What the physics world keeps on the joint while it is registered.
    struct Binding {
        PhysicsWorldBullet* world = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
        RigidBody* builtOwn = nullptr;  // the bodies the constraint was built between
        RigidBody* builtConnected = nullptr;
        bool pending = false;
        // One-way (see OneWaySolver): the stand-in for the connected body that the constraint binds to, and
        // the link that keeps the two bodies in one island.
        std::unique_ptr<btRigidBody> standIn;
        std::unique_ptr<btTypedConstraint> islandLink;
        // The frames the constraint was built with, in each side's centre-of-mass frame.
        Vector3 frameOwnPosition{0, 0, 0}, frameConnectedPosition{0, 0, 0};
        Quaternion frameOwnRotation{1, 0, 0, 0}, frameConnectedRotation{1, 0, 0, 0};
    };
    Binding& Bound(PhysicsWorldKey) { return binding_; }
    // This kind's constraint between the frames, its limits and other settings applied.
    std::unique_ptr<btTypedConstraint> MakeConstraint(PhysicsWorldKey, btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                      const btTransform& frameB);
    // Where an automatic connected anchor ended up when the joint was set up.
    void StoreConnectedAnchor(PhysicsWorldKey, const Vector3& anchor) { connectedAnchor_ = anchor; }

protected:
    Joint();
    // Frames are in each body's centre-of-mass frame; their z axis is the joint axis (world-aligned alike).
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // Limits and other settings that can change without rebuilding.
    virtual void ApplySettings(btTypedConstraint&) {}
    btTypedConstraint* Constraint() const { return binding_.constraint.get(); }
    // Settings changed that need the constraint rebuilt.
    void Reconfigure();

private:
    Ref<RigidBody> connectedBody_;
    Vector3 anchor_{0, 0, 0};
    Vector3 axis_{1, 0, 0};
    bool autoConfigure_ = true;
    Vector3 connectedAnchor_{0, 0, 0};
    float massScale_ = 1.0f;
    float connectedMassScale_ = 1.0f;
    bool enableCollision_ = false;

    Binding binding_;
};

}  // namespace Engine
