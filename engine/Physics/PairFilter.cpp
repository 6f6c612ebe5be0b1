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

bool PairFilter::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Side {
        int layer = 0;
        const RigidBody* body = nullptr;
        bool dynamic = false;
        bool trigger = false;
    };
    auto describe = [this](const btCollisionObject& o, Side& s) {
        if (o.getUserIndex() == PhysicsWorldBullet::BodyTag) {
            const auto* body = static_cast<const RigidBody*>(o.getUserPointer());
            if (body->AttachedColliders().empty()) return false;
            s = {body->Object()->Layer(), body, !body->IsKinematic(), false};
            return true;
        }
        if (o.getUserIndex() == PhysicsWorldBullet::ColliderTag) {
            const auto* c = static_cast<const Collider*>(o.getUserPointer());
            const RigidBody* carrier = c->Bound(key_).body;
            s = {c->Object()->Layer(), carrier, carrier && !carrier->IsKinematic(), c->IsTrigger()};
            return true;
        }
        return false;
    };
    Side sa, sb;
    if (!describe(a, sa) || !describe(b, sb)) return false;
    if (!sa.body && !sb.body) return false;
    if (sa.body == sb.body) return false;
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    if (!settings_.LayersCollide(sa.layer, sb.layer)) return false;
    for (auto& [x, y] : ignored_) {
        const Collider* cx = x.Get();
        const Collider* cy = y.Get();
        if (!cx || !cy) continue;
        const btCollisionObject* ox = OwnerObject(*cx);
        const btCollisionObject* oy = OwnerObject(*cy);
        if ((ox == &a && oy == &b) || (ox == &b && oy == &a)) return false;
    }
    return true;
}

}  // namespace Engine
