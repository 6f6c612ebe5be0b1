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

// The write-back reaches each body's object and transform through pointers held by the lines before them,
// so it asks in three waves: the component and its sync state far ahead, then (those having arrived) the
// Bullet body and the object, then the transform behind the object.
constexpr std::size_t ComponentAhead = 12, ObjectAhead = 8, TransformAhead = 4;
void PrefetchWriteBack(std::span<RigidBody* const> bodies, std::size_t i, PhysicsWorldKey key) {
    if (i + ComponentAhead < bodies.size()) {
        const RigidBody* b = bodies[i + ComponentAhead];
        const char* base = reinterpret_cast<const char*>(b);
        __builtin_prefetch(base);
        __builtin_prefetch(base + 64);  // the component's object pointer
        __builtin_prefetch(&b->Bound(key));
    }
    if (i + ObjectAhead < bodies.size()) {
        const RigidBody* b = bodies[i + ObjectAhead];
        const char* rb = reinterpret_cast<const char*>(b->Bound(key).body.get());
        for (int line = 0; line < 4; ++line) __builtin_prefetch(rb + 64 * line);  // pose, flags, activation
        const char* o = reinterpret_cast<const char*>(b->Object());
        for (int line = 0; line < 3; ++line) __builtin_prefetch(o + 64 * line);  // parent, transform, children
    }
    if (i + TransformAhead < bodies.size()) {
        const Transform& t = bodies[i + TransformAhead]->GetTransform();
        __builtin_prefetch(&t.LocalPosition(), 1);
        __builtin_prefetch(&t.LocalRotation(), 1);
    }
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
    // Every body's transform was last written by the write-back, or looked at since, and nothing took a stamp
    // after that: the loop below would find every body unwritten, so only the followers need placing. Skipping
    // it spares a walk over every body's component, object and transform in a step that moved nothing else.
    const bool quiet = quiet_ && Transform::LastStamp() == quietStamp_;
    quiet_ = false;
    if (quiet) {
        for (RigidBody* b : followed_)
            if (b->Bound(key_).inWorld && !b->Bound(key_).triggers.empty()) UpdateFollowers(*b);
    } else {
        followed_.clear();
    }
    for (std::size_t i = 0; i < (quiet ? 0 : bodies.size()); ++i) {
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
                if (!bound.triggers.empty()) {
                    UpdateFollowers(*b);
                    followed_.push_back(b);
                }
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
        if (!bound.triggers.empty()) {
            UpdateFollowers(*b);
            followed_.push_back(b);
        }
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
    pushedStamp_ = Transform::LastStamp();
}

void BodySync::AfterStep(std::span<RigidBody* const> bodies) {
    poses_.Forget();
    // Quiet afterwards only if nothing took a stamp since the push and no write below moves another body's
    // chain (a written object with children), so that each body's sync stamp still covers its whole chain.
    bool quiet = Transform::LastStamp() == pushedStamp_;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        PrefetchWriteBack(bodies, i, key_);
        RigidBody* b = bodies[i];
        RigidBody::Binding& bound = b->Bound(key_);
        if (!bound.inWorld) continue;
        SceneObject& o = *b->Object();
        // Bullet's flag mirrors the component's (ApplyFlags) and lies on a line this loop reads anyway.
        if (bound.body->isKinematicObject()) {
            if (bound.moveTargetSet) {
                poses_.Write(o, bound.movePosition, bound.moveRotation);
                quiet = quiet && o.ChildCount() == 0;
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
        quiet = quiet && o.ChildCount() == 0;
        bound.syncPosition = p;
        bound.syncRotation = q;
        bound.syncStamp = Transform::LastStamp();
    }
    quiet_ = quiet;
    quietStamp_ = Transform::LastStamp();
}

}  // namespace Engine
