/*
 * Answers pair questions from a small summary of each Bullet object, its Side, which Describe
 * builds from the components and SideOf caches by world array index. ShouldCollide runs the cheap
 * tests on two summaries first and walks the list of ignored pairs last. Ignored pairs are stored
 * as colliders but compared there as the Bullet objects they collide as. The cache notices a
 * different object at an index but not a changed component, so Forget must follow such changes.
 */
#include "engine/Physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Core/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorldBullet.h"
#include "engine/Physics/RigidBody.h"

namespace Engine {

btCollisionObject* PairFilter::OwnerObject(const Collider& c) const {
    const Collider::Binding& bound = c.Bound(key_);
    if (bound.objectInWorld) return bound.object.get();
    if (bound.body && bound.body->Bound(key_).inWorld && !c.IsTrigger()) return bound.body->Bound(key_).body.get();
    return nullptr;
}

void PairFilter::Ignore(Collider& a, Collider& b, bool ignore) {
    // Removing the pair in either order first keeps it in the list at most once, so repeated calls
    // do not pile up and one call with false undoes them.
    std::erase_if(ignored_, [&](const auto& p) {
        return !p.first || !p.second || (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
    });
    if (ignore) ignored_.emplace_back(&a, &b);
}

bool PairFilter::IsIgnored(const Collider& a, const Collider& b) const {
    for (auto& [x, y] : ignored_)
        if ((x.Get() == &a && y.Get() == &b) || (x.Get() == &b && y.Get() == &a)) return true;
    return false;
}

PairFilter::Side PairFilter::Describe(const btCollisionObject& o) const {
    Side s;
    s.object = &o;
    // The tag tells which type the user pointer has, so it must be checked before the cast. An
    // object with neither tag keeps the defaults and collides with nothing.
    if (o.getUserIndex() == PhysicsWorldBullet::BodyTag) {
        const auto* body = static_cast<const RigidBody*>(o.getUserPointer());
        s.body = body;
        s.collides = !body->AttachedColliders().empty();
        s.layer = body->Object()->Layer();
        s.dynamic = !body->IsKinematic();
    } else if (o.getUserIndex() == PhysicsWorldBullet::ColliderTag) {
        const auto* c = static_cast<const Collider*>(o.getUserPointer());
        s.body = c->Bound(key_).body;
        s.collides = true;
        s.layer = c->Object()->Layer();
        s.dynamic = s.body && !s.body->IsKinematic();
        s.trigger = c->IsTrigger();
    }
    return s;
}

const PairFilter::Side& PairFilter::SideOf(const btCollisionObject& o) const {
    const int index = o.getWorldArrayIndex();
    // The scratch entry holds one object at a time, and the next such call overwrites it.
    if (index < 0) return scratch_ = Describe(o);
    if (static_cast<std::size_t>(index) >= sides_.size()) sides_.resize(static_cast<std::size_t>(index) + 1);
    Side& side = sides_[static_cast<std::size_t>(index)];
    if (side.object != &o) side = Describe(o);
    return side;
}

bool PairFilter::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    // Copies, not references: the second SideOf may resize the vector or overwrite the scratch
    // entry that the first result lives in.
    const Side sa = SideOf(a);
    const Side sb = SideOf(b);
    if (!sa.collides || !sb.collides) return false;
    if (!sa.body && !sb.body) return false;
    // At least one body is non-null here, so equality means two parts of the same body.
    if (sa.body == sb.body) return false;
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    if (!settings_.LayersCollide(sa.layer, sb.layer)) return false;
    for (auto& [x, y] : ignored_) {
        const Collider* cx = x.Get();
        const Collider* cy = y.Get();
        if (!cx || !cy) continue;
        // A solid part of a body resolves to the body's object, so ignoring that part applies to
        // the whole body here.
        const btCollisionObject* ox = OwnerObject(*cx);
        const btCollisionObject* oy = OwnerObject(*cy);
        if ((ox == &a && oy == &b) || (ox == &b && oy == &a)) return false;
    }
    return true;
}

}  // namespace Engine
