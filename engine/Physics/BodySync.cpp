#include "engine/Physics/BodySync.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PoseCache.h"
#include "engine/Physics/RigidBody.h"

namespace Engine {

using namespace BulletConvert;

namespace {
// The pose written after a step comes back from the transform with the rounding of its trip through the
// parent's frame; within a few units in the last place it is the same pose, and Bullet's is the exact one.
bool Unmoved(const Vector3& p, const Quaternion& q, const Vector3& syncP, const Quaternion& syncQ) {
    const float tolerance = 4e-6f * (1.0f + std::max({std::abs(syncP.x), std::abs(syncP.y), std::abs(syncP.z)}));
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - syncP[i]) > tolerance) return false;
    for (int i = 0; i < 4; ++i)
        if (std::abs(q[i] - syncQ[i]) > 2e-6f) return false;
    return true;
}

// The components lie wherever their objects were made: the loop over them waits on memory, not arithmetic.
// Asking a few bodies ahead for the lines the sync reads (membership flags and the sync pose) hides that.
constexpr std::size_t PrefetchAhead = 6;
void Prefetch(std::span<RigidBody* const> bodies, std::size_t i, PhysicsWorldKey key) {
    if (i + PrefetchAhead >= bodies.size()) return;
    const RigidBody::Binding& ahead = bodies[i + PrefetchAhead]->Bound(key);
    __builtin_prefetch(&ahead.inWorld);
    __builtin_prefetch(&ahead.syncStamp);
}
}  // namespace

void BodySync::UpdateFollowers(RigidBody& b) {
    const RigidBody::Binding& bound = b.Bound(key_);
    const btTransform& com = bound.body->getCenterOfMassTransform();
    const Quaternion r = ToGlm(com.getRotation());
    const Vector3 p = ToGlm(com.getOrigin()) - r * bound.com;
    for (Collider* c : bound.triggers)
        if (Collider::Binding& t = c->Bound(key_); t.objectInWorld)
            t.object->setWorldTransform(ToBt(p + r * t.relPosition, r * t.relRotation));
}

void BodySync::BeforeStep(std::span<RigidBody* const> bodies, std::span<Collider* const> statics, btCollisionWorld& world) {
    poses_.Forget();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Prefetch(bodies, i, key_);
        RigidBody* b = bodies[i];
        RigidBody::Binding& bound = b->Bound(key_);
        if (!bound.inWorld) continue;
        Vector3 p = bound.movePosition;
        Quaternion q = bound.moveRotation;
        if (!bound.moveTargetSet) {
            const Transform& t = b->GetTransform();
            // Nothing up the chain was written since the sync pose was taken, so reading it would give that pose.
            const bool unwritten = t.ChainStamp() <= bound.syncStamp;
            if (!unwritten) poses_.Read(*b->Object(), p, q);
            bound.syncStamp = Transform::LastStamp();
            // Untouched since the last step: Bullet's pose is newer than the transform's.
            if (unwritten || Unmoved(p, q, bound.syncPosition, bound.syncRotation)) {
                if (!bound.triggers.empty()) UpdateFollowers(*b);
                continue;
            }
            bound.syncPosition = p;
            bound.syncRotation = q;
        }
        btRigidBody& rb = *bound.body;
        const btTransform target = ToBt(p + q * bound.com, q);
        if (b->IsKinematic()) {
            rb.setWorldTransform(target);  // Bullet derives the push velocity from the previous pose
        } else {
            rb.setCenterOfMassTransform(target);
            rb.activate(true);
        }
        if (!bound.triggers.empty()) UpdateFollowers(*b);
    }
    for (Collider* c : statics) {
        Collider::Binding& bound = c->Bound(key_);
        if (c->GetTransform().ChainStamp() <= bound.syncStamp) continue;
        bound.syncStamp = Transform::LastStamp();
        Vector3 p;
        Quaternion q;
        poses_.Read(*c->Object(), p, q);
        if (p == bound.syncPosition && q == bound.syncRotation) continue;
        bound.syncPosition = p;
        bound.syncRotation = q;
        Vector3 shapePosition, scale;
        Quaternion shapeRotation;
        c->ShapePose(shapePosition, shapeRotation, scale);
        bound.object->setWorldTransform(ToBt(shapePosition, shapeRotation));
        world.updateSingleAabb(bound.object.get());
    }
}

void BodySync::AfterStep(std::span<RigidBody* const> bodies) {
    poses_.Forget();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Prefetch(bodies, i, key_);
        RigidBody* b = bodies[i];
        RigidBody::Binding& bound = b->Bound(key_);
        if (!bound.inWorld) continue;
        SceneObject& o = *b->Object();
        if (b->IsKinematic()) {
            if (bound.moveTargetSet) {
                poses_.Write(o, bound.movePosition, bound.moveRotation);
                bound.syncPosition = bound.movePosition;
                bound.syncRotation = bound.moveRotation;
                bound.syncStamp = Transform::LastStamp();
                bound.moveTargetSet = false;
            }
            continue;
        }
        bound.moveTargetSet = false;
        const btRigidBody& rb = *bound.body;
        if (!rb.isActive()) continue;  // asleep: its transform is as it was written last
        const btTransform& com = rb.getCenterOfMassTransform();
        const Quaternion q = ToGlm(com.getRotation());
        const Vector3 p = ToGlm(com.getOrigin()) - q * bound.com;
        poses_.Write(o, p, q);
        bound.syncPosition = p;
        bound.syncRotation = q;
        bound.syncStamp = Transform::LastStamp();
    }
}

}  // namespace Engine
