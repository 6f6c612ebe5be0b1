/*
 * Drives one Bullet body from the designer's fields and gives gameplay code its forces, velocities
 * and poses. Property setters store the field, then an Apply method derives the Bullet state from
 * it, so the same methods can restore that state on enabling or after a shape change. Bullet
 * places a body by its centre of mass while the runtime places it by the object's origin; the pose
 * methods convert with the centre in the binding. Outside the world, poses go to the transform
 * instead. Changes to the centre of mass wait for the world's rebuild.
 */
#include "engine/Physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsWorldBullet.h"

namespace Engine {

using namespace BulletConvert;

void RigidBody::Reflect(TypeBuilder<RigidBody>& b) {
    b.Field("mass", &RigidBody::mass_);
    b.Field("drag", &RigidBody::drag_);
    b.Field("angularDrag", &RigidBody::angularDrag_);
    b.Field("useGravity", &RigidBody::useGravity_);
    b.Field("isKinematic", &RigidBody::isKinematic_);
    b.Field("constraints", &RigidBody::constraints_);
    b.Field("collisionDetectionMode", &RigidBody::detection_);
    b.Field("inertiaScale", &RigidBody::inertiaScale_);
    b.Field("neverSleep", &RigidBody::neverSleep_);
}
TESSERA_CONTENT_NAME(RigidBody, "Engine.RigidBody");
TESSERA_ENUM(ForceMode, "Force", "Impulse", "VelocityChange", "Acceleration");
TESSERA_ENUM(CollisionDetectionMode, "Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative");
TESSERA_ENUM_VALUES(RigidbodyConstraints, {"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4},
                    {"FreezePositionZ", 8}, {"FreezeRotationX", 16}, {"FreezeRotationY", 32}, {"FreezeRotationZ", 64},
                    {"FreezePosition", 14}, {"FreezeRotation", 112}, {"FreezeAll", 126});

// The Bullet body exists from construction, so setters can write to it before any world is bound.
RigidBody::RigidBody() {
    binding_.body = BodyPool::Make(mass_);
}

// The world lists bodies by raw pointer, so it has to drop this one before the memory goes.
RigidBody::~RigidBody() {
    if (binding_.world) binding_.world->Unregister(*this);
}

void RigidBody::OnEnable() {
    // Designer fields may have been written straight into the members by a loader or a copy.
    ApplyMassProperties();
    ApplyFlags();
    ApplyFactors();
    PhysicsWorldBullet::Of(Runtime::Require()).Register(*this);
}

void RigidBody::OnDisable() {
    if (binding_.world) binding_.world->Unregister(*this);
}

// ---- properties ----

void RigidBody::ApplyMassProperties() {
    // Zero mass is Bullet's way of saying immovable: contacts and forces cannot push a kinematic
    // body.
    if (isKinematic_) {
        binding_.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        // The floor keeps a dynamic body with mass 0 from turning static in Bullet. Inertia is
        // stored per unit of mass: 0.4 on an axis with mass 2 and inertia scale 1.5 gives 1.2.
        const float m = std::max(mass_, 1e-7f);
        binding_.body->setMassProps(m, ToBt(binding_.unitInertia * (m * inertiaScale_)));
    }
    // setMassProps changes only the local inertia; the world-space tensor that torques use has to
    // be refreshed separately.
    binding_.body->updateInertiaTensor();
}

// Mass comes before flags, because setMassProps marks a body of zero mass static and ApplyFlags
// clears that mark again. Detection depends on the shape's size, so it is derived anew too.
void RigidBody::ApplyShape(PhysicsWorldKey) {
    ApplyMassProperties();
    ApplyFlags();
    ApplyDetection();
}

// Rebuilds the flags, gravity and activation state that follow from the kinematic, gravity and
// sleep fields and from whether there are colliders. A body without colliders keeps moving but
// gets no contact response.
void RigidBody::ApplyFlags() {
    int flags = binding_.body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (binding_.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    binding_.body->setCollisionFlags(flags);
    const bool gravity = useGravity_ && !isKinematic_;
    // Without this flag, adding the body to Bullet's world would overwrite its gravity with the
    // world's.
    binding_.body->setFlags(gravity ? binding_.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : binding_.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (binding_.world) binding_.body->setGravity(gravity ? ToBt(binding_.world->Gravity()) : btVector3(0, 0, 0));
    // Only the forced call can leave DISABLE_DEACTIVATION; setActivationState ignores the request.
    // Other states are left alone, so a sleeping body is not woken here.
    if (isKinematic_ || neverSleep_)
        binding_.body->forceActivationState(DISABLE_DEACTIVATION);
    else if (binding_.body->getActivationState() == DISABLE_DEACTIVATION)
        binding_.body->forceActivationState(ACTIVE_TAG);
}

// The result holds for one step length, so h must be the length of a Bullet step. With drag 1 and
// h 0.02, the velocity should shrink to 1 / 1.02 = 0.980 per step; the damping is 1 - 0.980^50,
// about 0.63, and Bullet's 0.37^0.02 gives 0.980 back.
void RigidBody::ApplyDamping(float h) {
    // Bullet scales velocity by (1 - d)^h per step; the runtime's drag divides it by (1 + drag * h).
    auto convert = [h](float drag) {
        if (drag <= 0 || h <= 0) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * h), 1.0f / h), 0.0f, 1.0f);
    };
    binding_.body->setDamping(convert(drag_), convert(angularDrag_));
}

// A factor of 0 stops forces and impulses from changing the velocity on that world axis, but
// leaves the speed already there. Multiplying the velocities by the factors removes it, or the
// body would drift on along a frozen axis.
void RigidBody::ApplyFactors() {
    auto has = [this](RigidbodyConstraints c) { return (constraints_ & c) != RigidbodyConstraints::None; };
    const btVector3 linear(has(RigidbodyConstraints::FreezePositionX) ? 0 : 1, has(RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                           has(RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    const btVector3 angular(has(RigidbodyConstraints::FreezeRotationX) ? 0 : 1, has(RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                            has(RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
    binding_.body->setLinearFactor(linear);
    binding_.body->setAngularFactor(angular);
    binding_.body->setLinearVelocity(binding_.body->getLinearVelocity() * linear);
    binding_.body->setAngularVelocity(binding_.body->getAngularVelocity() * angular);
}

// Modes other than Discrete share one treatment, Bullet's swept sphere. A threshold of 0 turns the
// sweep off.
void RigidBody::ApplyDetection() {
    const btCollisionShape* shape = binding_.body->getCollisionShape();
    if (detection_ == CollisionDetectionMode::Discrete || !shape || binding_.colliders.empty()) {
        binding_.body->setCcdMotionThreshold(0);
        binding_.body->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 min, max;
    btTransform identity;
    identity.setIdentity();
    shape->getAabb(identity, min, max);
    const btVector3 half = (max - min) * 0.5f;
    // The sphere stays inside the thinnest side of the bounds: a 1 x 2 x 4 box has a smallest half
    // extent of 0.5 and gets radius 0.45. The sweep starts once a step moves the body further than
    // that radius.
    const float radius = std::max(0.9f * std::min({half.x(), half.y(), half.z()}), 1e-3f);
    binding_.body->setCcdSweptSphereRadius(radius);
    binding_.body->setCcdMotionThreshold(radius);
}

// Removing and adding the body discards its broadphase pairs so they are found under its new
// state. ApplyFlags runs last to set gravity and activation again after the insertion.
void RigidBody::Reinsert() {
    if (!binding_.world || !binding_.inWorld) return;
    binding_.world->BodyChanged();
    btDiscreteDynamicsWorld& dyn = binding_.world->Dynamics();
    dyn.removeRigidBody(binding_.body.get());
    // Group and mask -1 have all bits set, so Bullet's group test rejects no pair by itself.
    dyn.addRigidBody(binding_.body.get(), -1, -1);
    ApplyFlags();
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    ApplyMassProperties();
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    // Inside a world the length is that of a sub-step, which can be shorter than the fixed step.
    // Both dampings are recomputed together.
    ApplyDamping(binding_.world ? binding_.world->StepSeconds() : Runtime::Require().FixedDeltaTime());
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplyDamping(binding_.world ? binding_.world->StepSeconds() : Runtime::Require().FixedDeltaTime());
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyFlags();
    binding_.body->activate(true);
}

// Mass and flags must be settled before Reinsert, since Bullet reads them while adding the body.
void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    ApplyMassProperties();
    ApplyFlags();
    if (!kinematic) binding_.body->activate(true);
    Reinsert();  // static and dynamic bodies sit in different broadphase groups, and pairs change
}

void RigidBody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

// True only when all three axes are frozen: X and Y alone give 48, not 112.
bool RigidBody::FreezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

// Releasing clears the three rotation bits and keeps the position bits, so FreezeAll (126) becomes
// FreezePosition (14).
void RigidBody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void RigidBody::SetDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    ApplyDetection();
}

void RigidBody::SetInertiaScale(float scale) {
    inertiaScale_ = scale;
    ApplyMassProperties();
}

void RigidBody::SetNeverSleep(bool never) {
    neverSleep_ = never;
    ApplyFlags();
    if (never) binding_.body->activate(true);
}

// A chosen centre is returned at once, though the Bullet body keeps using binding_.com until the
// pending rebuild has run.
Vector3 RigidBody::CenterOfMass() const { return centerOfMassSet_ ? centerOfMass_ : binding_.com; }

std::optional<Vector3> RigidBody::ChosenCenterOfMass() const {
    return centerOfMassSet_ ? std::optional<Vector3>(centerOfMass_) : std::nullopt;
}

void RigidBody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    if (binding_.world) binding_.world->MarkPending(*this);
}

void RigidBody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    if (binding_.world) binding_.world->MarkPending(*this);
}

Vector3 RigidBody::WorldCenterOfMass() const { return ToGlm(binding_.body->getCenterOfMassPosition()); }

// ---- motion ----

Vector3 RigidBody::Velocity() const { return ToGlm(binding_.body->getLinearVelocity()); }

// The factor keeps frozen axes at zero. Setting a zero velocity does not wake a sleeping body.
void RigidBody::SetVelocity(const Vector3& v) {
    if (isKinematic_) return;
    binding_.body->setLinearVelocity(ToBt(v) * binding_.body->getLinearFactor());
    if (glm::dot(v, v) > 0) binding_.body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const { return ToGlm(binding_.body->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    binding_.body->setAngularVelocity(ToBt(w) * binding_.body->getAngularFactor());
    if (glm::dot(w, w) > 0) binding_.body->activate(true);
}

// Adds the spin's share at the point: turning at 2 rad/s about Z, a point 1 along X from the
// centre of mass gains 2 along Y.
Vector3 RigidBody::GetPointVelocity(const Vector3& worldPoint) const {
    return ToGlm(binding_.body->getVelocityInLocalPoint(ToBt(worldPoint) - binding_.body->getCenterOfMassPosition()));
}

Vector3 RigidBody::Position() const {
    if (!binding_.inWorld) return GetTransform().Position();
    const btTransform& t = binding_.body->getCenterOfMassTransform();
    // With a centre of mass at local (0, 1, 0) and a quarter turn about Z, the offset becomes (-1,
    // 0, 0), so a Bullet origin at (5, 0, 0) means the object is at (6, 0, 0).
    return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * binding_.com;
}

Quaternion RigidBody::Rotation() const {
    if (!binding_.inWorld) return GetTransform().Rotation();
    return ToGlm(binding_.body->getCenterOfMassTransform().getRotation());
}

void RigidBody::SetPosition(const Vector3& p) {
    if (!binding_.inWorld) {
        GetTransform().SetPosition(p);
        return;
    }
    btTransform t = binding_.body->getCenterOfMassTransform();
    t.setOrigin(ToBt(p) + t.getBasis() * ToBt(binding_.com));
    binding_.body->setCenterOfMassTransform(t);
    binding_.body->activate(true);
    if (isKinematic_) MovePosition(p);  // the transform follows after the step like a dynamic body's
}

void RigidBody::SetRotation(const Quaternion& q) {
    if (!binding_.inWorld) {
        GetTransform().SetRotation(q);
        return;
    }
    // The position is read before the rotation changes, so the object turns about its own origin;
    // changing only Bullet's rotation would turn it about the centre of mass and shift it.
    const Vector3 p = Position();
    binding_.body->setCenterOfMassTransform(ToBt(p + q * binding_.com, q));
    binding_.body->activate(true);
    if (isKinematic_) MoveRotation(q);
}

// Only records a target. The first of MovePosition and MoveRotation fills the other half with the
// present pose, and a later call leaves that half alone, so the two combine in either order.
void RigidBody::MovePosition(const Vector3& p) {
    if (!binding_.moveTargetSet) binding_.moveRotation = Rotation();
    binding_.movePosition = p;
    binding_.moveTargetSet = true;
    if (binding_.world) binding_.world->BodyChanged();
}

void RigidBody::MoveRotation(const Quaternion& q) {
    if (!binding_.moveTargetSet) binding_.movePosition = Position();
    binding_.moveRotation = glm::normalize(q);
    binding_.moveTargetSet = true;
    if (binding_.world) binding_.world->BodyChanged();
}

// Cancels Bullet's division by mass, with the same floor as ApplyMassProperties: a velocity change
// of 3 at mass 4 becomes an impulse of 12, which again yields 3.
float RigidBody::Scaled(ForceMode mode) const {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? std::max(mass_, 1e-7f) : 1.0f;
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 f = ToBt(force) * Scaled(mode);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        binding_.body->applyCentralForce(f);
    else
        binding_.body->applyCentralImpulse(f);
    binding_.body->activate(true);
}

void RigidBody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia, as the linear modes ignore the mass.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const btMatrix3x3& inv = binding_.body->getInvInertiaTensorWorld();
        // Multiplying by the inertia cancels Bullet's division by it: a change of 4 rad/s with
        // inertia 0.5 needs an impulse of 2. A tensor that cannot be inverted leaves the torque
        // unscaled.
        if (inv.determinant() != 0) t = inv.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        binding_.body->applyTorque(t);
    else
        binding_.body->applyTorqueImpulse(t);
    binding_.body->activate(true);
}

void RigidBody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 f = ToBt(force) * Scaled(mode);
    // Bullet expects the arm from the centre of mass in world axes. The mode's scaling covers mass
    // only, so the resulting spin still depends on the inertia.
    const btVector3 arm = ToBt(worldPoint) - binding_.body->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        binding_.body->applyForce(f, arm);
    else
        binding_.body->applyImpulse(f, arm);
    binding_.body->activate(true);
}

void RigidBody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 centre = WorldCenterOfMass();
    // Lowering the origin tilts the push upwards, while the range test keeps the real position.
    // With radius 10, a body 3 to the side and a modifier of 4, the distance is 5, the falloff 0.5
    // and the direction (0.6, 0.8), so force 100 gives 30 sideways and 40 up.
    const Vector3 origin = position - Vector3(0, upwardsModifier, 0);
    const Vector3 d = centre - origin;
    const float distance = glm::length(d);
    if (radius > 0 && glm::length(centre - position) > radius) return;
    // A radius of zero or less means unlimited range at full force.
    const float falloff = radius > 0 ? 1.0f - std::min(distance / radius, 1.0f) : 1.0f;
    const Vector3 direction = distance > 1e-6f ? d / distance : Math::Up;
    AddForce(direction * (force * falloff), mode);
}

bool RigidBody::IsSleeping() const { return binding_.body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::Sleep() {
    // Forcing sleep would override the DISABLE_DEACTIVATION state that ApplyFlags gives these
    // bodies.
    if (isKinematic_ || neverSleep_) return;
    binding_.body->setLinearVelocity(btVector3(0, 0, 0));
    binding_.body->setAngularVelocity(btVector3(0, 0, 0));
    binding_.body->forceActivationState(ISLAND_SLEEPING);
}

// Also restarts Bullet's idle timer; a body with deactivation disabled keeps that state.
void RigidBody::WakeUp() { binding_.body->activate(true); }

}  // namespace Engine
