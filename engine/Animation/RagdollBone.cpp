/*
 * Equips a bone with a body, a collider and a joint when it wakes, then switches them between
 * following the animator and being moved by physics. Awake keeps parts already on the object and
 * builds those it does not find from the designer fields, with MakeCollider as its helper for the
 * shape. SetSimulated then works through the stored references, and the body's kinematic flag is
 * the sole record of which mode the bone is in.
 */
#include "engine/Animation/RagdollBone.h"

// The physics components keep Bullet objects by unique_ptr with inline constructors; creating them here
// needs the complete Bullet types.
#include <btBulletDynamicsCommon.h>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Physics/SphereCollider.h"

namespace Engine {

void RagdollBone::Reflect(TypeBuilder<RagdollBone>& b) {
    b.Field("shape", &RagdollBone::shape_);
    b.Field("center", &RagdollBone::center_);
    b.Field("size", &RagdollBone::size_);
    b.Field("mass", &RagdollBone::mass_);
    b.Field("axis", &RagdollBone::axis_);
    b.Field("swingAxis", &RagdollBone::swingAxis_);
    b.Field("lowTwist", &RagdollBone::lowTwist_);
    b.Field("highTwist", &RagdollBone::highTwist_);
    b.Field("swing", &RagdollBone::swing_);
}
TESSERA_CONTENT_NAME(RagdollBone, "Engine.RagdollBone");
TESSERA_ENUM(RagdollBone::Shape, "Box", "Sphere", "Capsule");

void RagdollBone::MakeCollider() {
    SceneObject* o = Object();
    switch (shape_) {
        case Shape::Box: {
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize(size_);
            collider_ = box;
            break;
        }
        case Shape::Sphere: {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->SetRadius(size_.x);
            collider_ = sphere;
            break;
        }
        case Shape::Capsule: {
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetRadius(size_.x);
            capsule->SetHeight(size_.y);
            capsule->SetDirection(1);
            collider_ = capsule;
            break;
        }
    }
    // Shared by the three shapes, so each case must set collider_ first.
    collider_->SetCenter(center_);
}

void RagdollBone::Awake() {
    SceneObject* o = Object();
    // Parts a designer (or a copied rig) already placed on the bone are used as they are.
    body_ = o->GetComponent<RigidBody>();
    if (!body_) {
        body_ = o->AddComponent<RigidBody>();
        // A body that was already there keeps its own mass.
        body_->SetMass(mass_);
    }
    collider_ = o->GetComponent<Engine::Collider>();
    if (!collider_) MakeCollider();
    joint_ = o->GetComponent<CharacterJoint>();
    if (!joint_) {
        RigidBody* above = nullptr;
        // Climbs past parents that are not ragdoll bones, and past bones that have no body yet, so
        // a parent bone must have its body before its children wake. The topmost bone finds none
        // and gets no joint.
        for (SceneObject* p = o->Parent(); p && !above; p = p->Parent())
            if (p->GetComponent<RagdollBone>()) above = p->GetComponent<RigidBody>();
        if (above) {
            auto* joint = o->AddComponent<CharacterJoint>();
            joint->SetAxis(axis_);
            joint->SetSwingAxis(swingAxis_);
            joint->SetTwistLimits(lowTwist_, highTwist_);
            joint->SetSwingLimits(swing_, swing_);
            joint->SetConnectedBody(above);
            joint_ = joint;
        }
    }
    // Also applies to parts that were placed beforehand: whatever their settings, they begin
    // kinematic with the collider off.
    SetSimulated(false);
}

bool RagdollBone::IsSimulated() const {
    const RigidBody* b = body_.Get();
    return b && !b->IsKinematic();
}

void RagdollBone::SetSimulated(bool on) {
    RigidBody* b = body_.Get();
    if (!b) return;
    // Skipped for a body that is already dynamic, so a repeated switch-on keeps its pose, though
    // the velocities below are still cleared.
    if (on && b->IsKinematic()) {
        // The animator may have moved the bone since the body was last pushed; start from where it shows.
        const Transform& t = GetTransform();
        b->SetPosition(t.Position());
        b->SetRotation(t.Rotation());
    }
    if (Engine::Collider* c = collider_.Get()) c->SetEnabled(on);
    b->SetIsKinematic(!on);
    if (on) {
        b->SetVelocity(Vector3(0));
        b->SetAngularVelocity(Vector3(0));
    }
}

}  // namespace Engine
