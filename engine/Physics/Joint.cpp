/*
 * Holds the settings shared by all joint kinds and tells the physics world when they change.
 * Enabling registers the joint; the world builds the constraint through MakeConstraint and keeps
 * it in the binding. While unbound, the setters only store their values.
 */
#include "engine/Physics/Joint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/PhysicsWorldBullet.h"

namespace Engine {

void Joint::Reflect(TypeBuilder<Joint>& b) {
    b.Field("connectedBody", &Joint::connectedBody_);
    b.Field("anchor", &Joint::anchor_);
    b.Field("axis", &Joint::axis_);
    b.Field("autoConfigureConnectedAnchor", &Joint::autoConfigure_);
    b.Field("connectedAnchor", &Joint::connectedAnchor_);
    b.Field("massScale", &Joint::massScale_);
    b.Field("connectedMassScale", &Joint::connectedMassScale_);
    b.Field("enableCollision", &Joint::enableCollision_);
}

Joint::Joint() = default;

// The derived part is already destroyed here, so unregistering must not lead back into
// CreateConstraint.
Joint::~Joint() {
    if (binding_.world) binding_.world->Unregister(*this);
}

void Joint::OnEnable() { PhysicsWorldBullet::Of(Runtime::Require()).Register(*this); }

void Joint::OnDisable() {
    if (binding_.world) binding_.world->Unregister(*this);
}

std::unique_ptr<btTypedConstraint> Joint::MakeConstraint(PhysicsWorldKey, btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                         const btTransform& frameB) {
    std::unique_ptr<btTypedConstraint> c = CreateConstraint(a, b, frameA, frameB);
    // The new constraint is not in the binding yet, so Constraint() would not return it; it is
    // passed by reference instead.
    ApplySettings(*c);
    return c;
}

void Joint::Reconfigure() {
    if (binding_.world) binding_.world->MarkPending(*this);
}

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    Reconfigure();
}

void Joint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    Reconfigure();
}

void Joint::SetAxis(const Vector3& axis) {
    axis_ = axis;
    Reconfigure();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

void Joint::SetConnectedAnchor(const Vector3& anchor) {
    connectedAnchor_ = anchor;
    // An automatic joint computes its own connected anchor at setup, so a value set meanwhile
    // needs no rebuild.
    if (!autoConfigure_) Reconfigure();
}

void Joint::SetConnectedMassScale(float s) {
    connectedMassScale_ = s;
    // Does not go through Reconfigure, since a rebuild could take the current pose as the new rest
    // pose.
    if (binding_.world) binding_.world->SwitchConnectedSide(*this);
}

void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Reconfigure();
}

}  // namespace Engine
