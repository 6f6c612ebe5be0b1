/*
 * Runs the game's ray, sweep and overlap queries against the Bullet world and forwards its
 * settings. A query fetches the flushed world, turns its arguments into a Filter and hands Bullet
 * a callback object that collects the hits. Each callback tests twice: Prefilter on the whole
 * object, then Accept on the exact collider that was hit. Results go into the caller's span, and
 * hits that no longer fit are dropped. Without a world, queries find nothing, while the setters
 * require a runtime.
 */
#include "engine/Physics/Physics.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsWorldBullet.h"

namespace Engine {

TESSERA_ENUM(QueryTriggerInteraction, "UseGlobal", "Ignore", "Collide");

using namespace BulletConvert;

namespace {
// Bullet needs finite segments; this is far beyond any stage.
constexpr float MaxQueryDistance = 1e4f;

// Flushes the world before handing it out, so callers read it in its flushed state. Null when
// there is no runtime or it has no physics world, which every caller has to check.
PhysicsWorldBullet* World() {
    Runtime* rt = Runtime::Current();
    PhysicsWorldBullet* w = rt ? PhysicsWorldBullet::Find(*rt) : nullptr;
    if (w) w->Flush();
    return w;
}

struct Filter {
    int mask;
    bool triggers;

    bool Accept(const Collider* c) const {
        // Mask 5 has bits 0 and 2 set: for layer 2, 5 >> 2 = 1 passes, and for layer 1, 5 >> 1 = 2
        // has a clear low bit and fails. A null collider is refused before its layer is read.
        return c && ((static_cast<unsigned>(mask) >> c->Object()->Layer()) & 1u) && (triggers || !c->IsTrigger());
    }
    // Objects of a single collider are rejected before any narrow-phase work; bodies are checked per child.
    bool Prefilter(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* c = PhysicsWorldBullet::ColliderOf(o, -1);
        if (!c) return false;
        // A solid on a body may be one of several parts with different layers, so the object
        // passes here and Accept decides for the part that is hit. A trigger or a collider without
        // a body can be judged at once.
        return c->AttachedRigidbody() && !c->IsTrigger() ? true : Accept(c);
    }
};

Filter MakeFilter(const PhysicsWorldBullet& w, int mask, QueryTriggerInteraction q) {
    // An explicit Ignore or Collide overrides the world's setting; only UseGlobal reads it.
    const bool triggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.QueriesHitTriggers());
    return {mask, triggers};
}

// Works in two modes: with a non-empty span it collects hits up to the span's size, and with an
// empty one it keeps just the nearest.
struct RayQuery final : btCollisionWorld::RayResultCallback {
    Filter filter;
    Vector3 from, to;
    float length;
    std::span<RaycastHit> all;  // empty: keep the nearest only
    RaycastHit nearest;
    bool found = false;
    int count = 0;

    RayQuery(Filter f, const Vector3& a, const Vector3& b, float l, std::span<RaycastHit> out)
        : filter(f), from(a), to(b), length(l), all(out) {}
    // Takes the place of Bullet's own test of collision groups and masks.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Prefilter(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 means no
        // child was named.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorldBullet::ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray at its present length, so a refused
        // collider does not hide what lies behind it.
        if (!filter.Accept(c)) return m_closestHitFraction;
        // A normal in the object's space is only rotated, since a direction takes no translation.
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the segment: 0.25 of a ray of length 40 is a
        // distance of 10.
        const RaycastHit hit{from + (to - from) * r.m_hitFraction, glm::normalize(ToGlm(n)), r.m_hitFraction * length, c};
        if (!all.empty()) {
            // The count stops at the span's size, so a full span may mean that more was hit.
            // RaycastAll relies on this.
            if (count < static_cast<int>(all.size())) all[static_cast<std::size_t>(count++)] = hit;
            return m_closestHitFraction;
        }
        found = true;
        nearest = hit;
        m_collisionObject = r.m_collisionObject;
        // Shortens the ray to this hit, so Bullet passes over anything further and a later
        // accepted hit is a nearer one.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Collects hits along the sweep in the order Bullet reports them. The closest fraction is never
// lowered, so a near hit does not cut off those behind it.
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    float length;
    std::span<RaycastHit> out;
    int count = 0;

    SweepQuery(Filter f, float l, std::span<RaycastHit> o) : filter(f), length(l), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Prefilter(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorldBullet::ColliderOf(r.m_hitCollisionObject, child);
        if (!filter.Accept(c) || count >= static_cast<int>(out.size())) return m_closestHitFraction;
        const btVector3 n =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Bullet names it local, but a sweep's hit point is in world space.
        out[static_cast<std::size_t>(count++)] = {ToGlm(r.m_hitPointLocal), glm::normalize(ToGlm(n)), r.m_hitFraction * length, c};
        return m_closestHitFraction;
    }
};

struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    Filter filter;
    const btCollisionObject* probe;
    std::span<Collider*> out;
    int count = 0;

    OverlapQuery(Filter f, const btCollisionObject* p, std::span<Collider*> o) : filter(f), probe(p), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Prefilter(proxy); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the probe as either object, so the other one, with its own child index,
        // is the collider found.
        const bool probeFirst = w0->getCollisionObject() == probe;
        Collider* c = PhysicsWorldBullet::ColliderOf((probeFirst ? w1 : w0)->getCollisionObject(), probeFirst ? index1 : index0);
        if (!filter.Accept(c) || count >= static_cast<int>(out.size())) return 0;
        const auto end = out.begin() + count;
        // Bullet reports every contact point, and a box resting on another can have several, so a
        // collider already in the list is not added again.
        if (std::find(out.begin(), end, c) == end) out[static_cast<std::size_t>(count++)] = c;
        return 0;
    }
};

int Overlap(const btCollisionShape& shape, const Vector3& center, const Quaternion& orientation, std::span<Collider*> results,
            int layerMask, QueryTriggerInteraction q) {
    PhysicsWorldBullet* w = World();
    if (!w || results.empty()) return 0;
    // The probe lives only for this call and is never added to the world; it borrows the shape,
    // which must outlive the test.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(ToBt(center, orientation));
    OverlapQuery query(MakeFilter(*w, layerMask, q), &probe, results);
    w->Dynamics().contactTest(&probe, query);
    return query.count;
}

int Ray(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction q,
        std::span<RaycastHit> all, RaycastHit* nearest) {
    PhysicsWorldBullet* w = World();
    // A zero direction cannot be normalized. Writing the test as !(maxDistance > 0) also turns
    // away NaN, which <= 0 would let through.
    if (!w || glm::dot(direction, direction) == 0 || !(maxDistance > 0)) return 0;
    // An infinite distance becomes 10000 here, and hit distances are measured against this
    // shortened length.
    const float length = std::min(maxDistance, MaxQueryDistance);
    const Vector3 to = origin + glm::normalize(direction) * length;
    RayQuery query(MakeFilter(*w, layerMask, q), origin, to, length, all);
    w->Dynamics().rayTest(ToBt(origin), ToBt(to), query);
    if (!all.empty()) return query.count;
    // On a miss the caller's hit is left as it was.
    if (query.found && nearest) *nearest = query.nearest;
    return query.found ? 1 : 0;
}
}  // namespace

Vector3 Physics::Gravity() {
    PhysicsWorldBullet* w = World();
    // Without a world this gives a default of 9.81 downwards along y.
    return w ? w->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) { PhysicsWorldBullet::Of(Runtime::Require()).SetGravity(g); }

bool Physics::QueriesHitTriggers() { return PhysicsWorldBullet::Of(Runtime::Require()).QueriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorldBullet::Of(Runtime::Require()).SetQueriesHitTriggers(hit); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // The empty span selects the nearest-hit mode.
    return Ray(origin, direction, maxDistance, layerMask, q, {}, &hit) > 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Ray(origin, direction, maxDistance, layerMask, q, {}, nullptr) > 0;
}

// The hits come in Bullet's order, not sorted by distance.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits(64);
    for (;;) {
        const int n = Ray(origin, direction, maxDistance, layerMask, q, hits, nullptr);
        // Only a buffer with room to spare proves that nothing was dropped. A full one is enlarged
        // and the ray cast again from the start: 64, then 256, then 1024. Exactly 64 hits
        // therefore cost a second cast.
        if (n < static_cast<int>(hits.size())) {
            hits.resize(static_cast<std::size_t>(n));
            return hits;
        }
        hits.resize(hits.size() * 4);
    }
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction q) {
    // An empty span would put Ray into nearest-hit mode, which could return 1 with nothing
    // written.
    if (results.empty()) return 0;
    return Ray(origin, direction, maxDistance, layerMask, q, results, nullptr);
}

int Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, std::span<RaycastHit> results,
                     const Quaternion& orientation, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    PhysicsWorldBullet* w = World();
    if (!w || results.empty() || glm::dot(direction, direction) == 0 || !(maxDistance > 0)) return 0;
    const float length = std::min(maxDistance, MaxQueryDistance);
    // Negative extents are mirrored and tiny ones raised to 0.0001, so (-1, 0, 2) becomes (1,
    // 0.0001, 2) and a flat box still has some thickness.
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    const btTransform from = ToBt(center, orientation);
    // Both ends share one orientation, so the box slides without turning.
    const btTransform to = ToBt(center + glm::normalize(direction) * length, orientation);
    SweepQuery query(MakeFilter(*w, layerMask, q), length, results);
    w->Dynamics().convexSweepTest(&box, from, to, query);
    return query.count;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                        const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
    const btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    return Overlap(box, center, orientation, results, layerMask, q);
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                           QueryTriggerInteraction q) {
    // A zero or negative radius becomes 0.0001, which makes the query nearly a point test.
    const btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(sphere, position, Math::Identity, results, layerMask, q);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    // A null collider or a pair of one collider with itself is silently skipped, before a runtime
    // is required.
    if (!a || !b || a == b) return;
    PhysicsWorldBullet::Of(Runtime::Require()).IgnoreCollision(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    PhysicsWorldBullet* w = World();
    return w && a && b && w->IsIgnored(*a, *b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorldBullet& w = PhysicsWorldBullet::Of(Runtime::Require());
    w.SetLayersCollide(a, b, !ignore);
    // Follows the change to the matrix, so that filtering done from here on reads the new value.
    w.RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorldBullet* w = World();
    // Without a world no layers count as ignored.
    return w ? !w->LayersCollide(a, b) : false;
}

// The flush inside World is the whole effect; without a world nothing happens.
void Physics::SyncTransforms() { World(); }

}  // namespace Engine
