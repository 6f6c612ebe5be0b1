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

RigidBody::RigidBody() {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr, btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
}

RigidBody::~RigidBody() {
    if (world_) world_->Unregister(*this);
}

void RigidBody::OnEnable() {
    // Designer fields may have been written straight into the members by a loader or a copy.
    ApplyMassProperties();
    ApplyFlags();
    ApplyFactors();
    PhysicsWorldBullet::Of(Runtime::Require()).Register(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

// ---- properties ----

void RigidBody::ApplyMassProperties() {
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float m = std::max(mass_, 1e-7f);
        body_->setMassProps(m, ToBt(unitInertia_ * (m * inertiaScale_)));
    }
    body_->updateInertiaTensor();
}

void RigidBody::ApplyFlags() {
    int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (colliders_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body_->setCollisionFlags(flags);
    const bool gravity = useGravity_ && !isKinematic_;
    body_->setFlags(gravity ? body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (world_) body_->setGravity(gravity ? ToBt(world_->Gravity()) : btVector3(0, 0, 0));
    if (isKinematic_ || neverSleep_)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else if (body_->getActivationState() == DISABLE_DEACTIVATION)
        body_->forceActivationState(ACTIVE_TAG);
}

void RigidBody::ApplyDamping(float h) {
    // Bullet scales velocity by (1 - d)^h per step; the runtime's drag divides it by (1 + drag * h).
    auto convert = [h](float drag) {
        if (drag <= 0 || h <= 0) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * h), 1.0f / h), 0.0f, 1.0f);
    };
    body_->setDamping(convert(drag_), convert(angularDrag_));
}

void RigidBody::ApplyFactors() {
    auto has = [this](RigidbodyConstraints c) { return (constraints_ & c) != RigidbodyConstraints::None; };
    const btVector3 linear(has(RigidbodyConstraints::FreezePositionX) ? 0 : 1, has(RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                           has(RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    const btVector3 angular(has(RigidbodyConstraints::FreezeRotationX) ? 0 : 1, has(RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                            has(RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

void RigidBody::ApplyDetection() {
    const btCollisionShape* shape = body_->getCollisionShape();
    if (detection_ == CollisionDetectionMode::Discrete || !shape || colliders_.empty()) {
        body_->setCcdMotionThreshold(0);
        body_->setCcdSweptSphereRadius(0);
        return;
    }
    btVector3 min, max;
    btTransform identity;
    identity.setIdentity();
    shape->getAabb(identity, min, max);
    const btVector3 half = (max - min) * 0.5f;
    const float radius = std::max(0.9f * std::min({half.x(), half.y(), half.z()}), 1e-3f);
    body_->setCcdSweptSphereRadius(radius);
    body_->setCcdMotionThreshold(radius);
}

void RigidBody::Reinsert() {
    if (!world_ || !inWorld_) return;
    btDiscreteDynamicsWorld& dyn = world_->Dynamics();
    dyn.removeRigidBody(body_.get());
    dyn.addRigidBody(body_.get(), -1, -1);
    ApplyFlags();
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    ApplyMassProperties();
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    ApplyDamping(world_ ? world_->StepSeconds() : Runtime::Require().FixedDeltaTime());
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplyDamping(world_ ? world_->StepSeconds() : Runtime::Require().FixedDeltaTime());
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyFlags();
    body_->activate(true);
}

void RigidBody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    ApplyMassProperties();
    ApplyFlags();
    if (!kinematic) body_->activate(true);
    Reinsert();  // static and dynamic bodies sit in different broadphase groups, and pairs change
}

void RigidBody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplyFactors();
}

bool RigidBody::FreezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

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
    if (never) body_->activate(true);
}

Vector3 RigidBody::CenterOfMass() const { return centerOfMassSet_ ? centerOfMass_ : com_; }

void RigidBody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    if (world_) world_->MarkPending(*this);
}

void RigidBody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    if (world_) world_->MarkPending(*this);
}

Vector3 RigidBody::WorldCenterOfMass() const { return ToGlm(body_->getCenterOfMassPosition()); }

// ---- motion ----

Vector3 RigidBody::Velocity() const { return ToGlm(body_->getLinearVelocity()); }

void RigidBody::SetVelocity(const Vector3& v) {
    if (isKinematic_) return;
    body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
    if (glm::dot(v, v) > 0) body_->activate(true);
}

Vector3 RigidBody::AngularVelocity() const { return ToGlm(body_->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
    if (glm::dot(w, w) > 0) body_->activate(true);
}

Vector3 RigidBody::GetPointVelocity(const Vector3& worldPoint) const {
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vector3 RigidBody::Position() const {
    if (!inWorld_) return GetTransform().Position();
    const btTransform& t = body_->getCenterOfMassTransform();
    return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * com_;
}

Quaternion RigidBody::Rotation() const {
    if (!inWorld_) return GetTransform().Rotation();
    return ToGlm(body_->getCenterOfMassTransform().getRotation());
}

void RigidBody::SetPosition(const Vector3& p) {
    if (!inWorld_) {
        GetTransform().SetPosition(p);
        return;
    }
    btTransform t = body_->getCenterOfMassTransform();
    t.setOrigin(ToBt(p) + t.getBasis() * ToBt(com_));
    body_->setCenterOfMassTransform(t);
    body_->activate(true);
    if (isKinematic_) MovePosition(p);  // the transform follows after the step like a dynamic body's
}

void RigidBody::SetRotation(const Quaternion& q) {
    if (!inWorld_) {
        GetTransform().SetRotation(q);
        return;
    }
    const Vector3 p = Position();
    body_->setCenterOfMassTransform(ToBt(p + q * com_, q));
    body_->activate(true);
    if (isKinematic_) MoveRotation(q);
}

void RigidBody::MovePosition(const Vector3& p) {
    if (!moveTargetSet_) moveRotation_ = Rotation();
    movePosition_ = p;
    moveTargetSet_ = true;
}

void RigidBody::MoveRotation(const Quaternion& q) {
    if (!moveTargetSet_) movePosition_ = Position();
    moveRotation_ = glm::normalize(q);
    moveTargetSet_ = true;
}

float RigidBody::Scaled(ForceMode mode) const {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? std::max(mass_, 1e-7f) : 1.0f;
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 f = ToBt(force) * Scaled(mode);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyCentralForce(f);
    else
        body_->applyCentralImpulse(f);
    body_->activate(true);
}

void RigidBody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia, as the linear modes ignore the mass.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        const btMatrix3x3& inv = body_->getInvInertiaTensorWorld();
        if (inv.determinant() != 0) t = inv.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyTorque(t);
    else
        body_->applyTorqueImpulse(t);
    body_->activate(true);
}

void RigidBody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    const btVector3 f = ToBt(force) * Scaled(mode);
    const btVector3 arm = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyForce(f, arm);
    else
        body_->applyImpulse(f, arm);
    body_->activate(true);
}

void RigidBody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 centre = WorldCenterOfMass();
    const Vector3 origin = position - Vector3(0, upwardsModifier, 0);
    const Vector3 d = centre - origin;
    const float distance = glm::length(d);
    if (radius > 0 && glm::length(centre - position) > radius) return;
    const float falloff = radius > 0 ? 1.0f - std::min(distance / radius, 1.0f) : 1.0f;
    const Vector3 direction = distance > 1e-6f ? d / distance : Math::Up;
    AddForce(direction * (force * falloff), mode);
}

bool RigidBody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::Sleep() {
    if (isKinematic_ || neverSleep_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() { body_->activate(true); }

}  // namespace Engine
