#include "engine/Physics/ContactEvents.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/Core/SceneObject.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/ObservableDescendantContacts.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/PhysicsWorldBullet.h"
#include "engine/Physics/RigidBody.h"

namespace Engine {

namespace {
Component::PhysicsCall CallOf(bool trigger, int kind) {
    static constexpr Component::PhysicsCall calls[2][3] = {
        {Component::CollisionEnterCall, Component::CollisionStayCall, Component::CollisionExitCall},
        {Component::TriggerEnterCall, Component::TriggerStayCall, Component::TriggerExitCall}};
    return calls[trigger ? 1 : 0][kind];
}

// Whether a call to the object's components could do anything: most sides of most pairs have no listener.
bool AnyHears(const SceneObject* receiver, Component::PhysicsCall call) {
    if (!receiver || !receiver->ActiveInHierarchy()) return false;
    for (std::size_t i = 1; i < receiver->ComponentCount(); ++i)
        if (receiver->ComponentAt(i)->MayHear(call)) return true;
    return false;
}

// Manifolds lie wherever Bullet's pool put them: the gatherer asks this many ahead for the lines it reads.
constexpr int ManifoldAhead = 6;

// The callbacks any component of an active object may hear.
std::uint8_t Hearing(const SceneObject* o) {
    if (!o || !o->ActiveInHierarchy()) return 0;
    std::uint8_t calls = 0;
    for (std::size_t i = 1; i < o->ComponentCount(); ++i) calls |= o->ComponentAt(i)->HeardCalls();
    return calls;
}

// The collider a manifold's object stands for whatever its points' child indices: null when that varies.
Collider* SoleCollider(const btCollisionObject* object) {
    if (object->getUserIndex() == PhysicsWorldBullet::ColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != PhysicsWorldBullet::BodyTag) return nullptr;
    const auto& list = static_cast<const RigidBody*>(object->getUserPointer())->AttachedColliders();
    return list.size() == 1 ? list[0] : nullptr;
}
}  // namespace

ContactEvents::Side ContactEvents::Describe(const btCollisionObject* object) {
    Collider* c = SoleCollider(object);
    Side side;
    side.object = object;
    side.sole = c;
    side.id = c ? c->InstanceId() : 0;
    side.trigger = c && c->IsTrigger();
    return side;
}

ContactEvents::Side* ContactEvents::EntryOf(const btCollisionObject* object) {
    const int index = object->getWorldArrayIndex();
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) >= sides_.size()) sides_.resize(static_cast<std::size_t>(index) + 1);
    Side& side = sides_[static_cast<std::size_t>(index)];
    if (side.object != object) side = Describe(object);
    return &side;
}

ContactEvents::Side ContactEvents::SideOf(const btCollisionObject* object) {
    Side* side = EntryOf(object);
    if (!side) return Describe(object);
    if (side->sole && side->hearsStamp != SceneObject::ListenerStamp()) {
        SceneObject* own = side->sole->Object();
        const RigidBody* body = side->sole->AttachedRigidbody();
        SceneObject* bodyObject = body && body->Object() != own ? body->Object() : nullptr;
        side->hears = Hearing(own) | Hearing(bodyObject);
        side->hearsStamp = SceneObject::ListenerStamp();
    }
    return *side;
}

ContactEvents::Surface ContactEvents::SurfaceOf(const Collider* collider) {
    const PhysicMaterial& m = collider ? collider->SurfaceMaterial() : PhysicMaterial::Default();
    return {m.DynamicFriction(), m.Bounciness()};
}

ContactEvents::Surface ContactEvents::SurfaceAt(const btCollisionObject* object, int childIndex) {
    Side* side = EntryOf(object);
    if (!side || !side->sole) return SurfaceOf(PhysicsWorldBullet::ColliderOf(object, childIndex));
    if (side->surfaceStamp != PhysicMaterial::Stamp()) {
        side->surface = SurfaceOf(side->sole);
        side->surfaceStamp = PhysicMaterial::Stamp();
    }
    return side->surface;
}

ContactEvents::Side* ContactEvents::HearingOf(int side, const Collider& collider) {
    if (side < 0 || static_cast<std::size_t>(side) >= sides_.size()) return nullptr;
    Side& entry = sides_[static_cast<std::size_t>(side)];
    return entry.sole == &collider && entry.hearsStamp == SceneObject::ListenerStamp() ? &entry : nullptr;
}

bool ContactEvents::MayHear(int side, const Collider& collider, std::uint8_t call) {
    const Side* entry = HearingOf(side, collider);
    return !entry || (entry->hears & call) != 0;
}

void ContactEvents::NobodyHears(int side, const Collider& collider, std::uint8_t call) {
    if (Side* entry = HearingOf(side, collider)) entry->hears &= static_cast<std::uint8_t>(~call);
}

void ContactEvents::Gather(btCollisionDispatcher& dispatcher, float contactOffset) {
    // Points are staged in manifold order and sorted as runs of one pair each: a manifold of single-collider
    // objects is one run, so the sort moves a few small records instead of every point.
    runs_.clear();
    staged_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold* const* all = dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < manifolds; ++i) {
        if (i + ManifoldAhead < manifolds) {
            // The first point opens the manifold; its objects and point count close it.
            const char* ahead = reinterpret_cast<const char*>(all[i + ManifoldAhead]);
            __builtin_prefetch(ahead + sizeof(btPersistentManifold) - 48);
            for (std::size_t line = 0; line < sizeof(btManifoldPoint); line += 64) __builtin_prefetch(ahead + line);
        }
        const btPersistentManifold* m = all[i];
        const int n = m->getNumContacts();
        if (n == 0) continue;
        // Most objects carry one collider: the pair is then the same for every point of the manifold.
        const Side side0 = SideOf(m->getBody0());
        const Side side1 = SideOf(m->getBody1());
        const int index0 = side0.sole ? m->getBody0()->getWorldArrayIndex() : -1;
        const int index1 = side1.sole ? m->getBody1()->getWorldArrayIndex() : -1;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = side0.sole ? side0.sole : PhysicsWorldBullet::ColliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = side1.sole ? side1.sole : PhysicsWorldBullet::ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            std::uint64_t id0 = side0.sole ? side0.id : c0->InstanceId();
            std::uint64_t id1 = side1.sole ? side1.id : c1->InstanceId();
            const bool trigger = (side0.sole ? side0.trigger : c0->IsTrigger()) || (side1.sole ? side1.trigger : c1->IsTrigger());
            const float distance = pt.getDistance();
            if (distance > (trigger ? 0.0f : contactOffset)) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = BulletConvert::ToGlm(pt.m_normalWorldOnB);
            const bool swap = id1 < id0;
            Pair key;
            key.lo = swap ? id1 : id0;
            key.hi = swap ? id0 : id1;
            key.trigger = trigger;
            key.a = swap ? c1 : c0;
            key.b = swap ? c0 : c1;
            key.sideA = swap ? index1 : index0;
            key.sideB = swap ? index0 : index1;
            if (swap) {
                std::swap(c0, c1);
                normal = -normal;
            }
            // Staged points are contiguous, so a point of the pair just seen extends its run.
            if (!runs_.empty() && !(runs_.back().key < key) && !(key < runs_.back().key)) {
                ++runs_.back().count;
            } else {
                runs_.push_back({key, static_cast<std::uint32_t>(runs_.size()), static_cast<std::uint32_t>(staged_.size()), 1});
            }
            staged_.push_back({BulletConvert::ToGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f), normal, distance, c0, c1});
        }
    }
    std::sort(runs_.begin(), runs_.end(), [](const Run& x, const Run& y) {
        if (x.key < y.key) return true;
        if (y.key < x.key) return false;
        return x.seq < y.seq;
    });
    current_.clear();
    currentPoints_.clear();
    for (std::size_t i = 0; i < runs_.size();) {
        Pair pair = runs_[i].key;
        pair.first = static_cast<int>(currentPoints_.size());
        std::size_t j = i;
        for (; j < runs_.size() && !(pair < runs_[j].key) && !(runs_[j].key < pair); ++j)
            for (std::uint32_t k = 0; k < runs_[j].count && pair.count < Collision::MaxContacts; ++k) {
                currentPoints_.push_back(staged_[runs_[j].first + k]);
                ++pair.count;
            }
        current_.push_back(pair);
        i = j;
    }
}

void ContactEvents::Dispatch() {
    std::erase_if(previous_, [](const Pair& p) { return p.dead; });
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            events_.push_back({Kind::Exit, true, i++});
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            events_.push_back({Kind::Enter, false, j++});
        } else {
            // The pair goes on: the current record takes over from the previous one.
            current_[j].entered = previous_[i].entered;
            previous_[i].dead = true;
            events_.push_back({current_[j].entered ? Kind::Stay : Kind::Enter, false, j});
            ++i;
            ++j;
        }
    }
    for (const Event& e : events_) {
        Pair& pair = e.previous ? previous_[e.index] : current_[e.index];
        if (pair.dead) continue;
        if (e.kind == Kind::Exit) {
            pair.dead = true;
            pair.entered = false;
        } else if (e.kind == Kind::Enter) {
            pair.entered = true;
        }
        Deliver(pair, e.previous ? previousPoints_ : currentPoints_, e.kind);
    }
    std::erase_if(current_, [](const Pair& p) { return p.dead; });
    previous_.swap(current_);
    previousPoints_.swap(currentPoints_);
    current_.clear();
}

void ContactEvents::DropCollider(const Collider& collider) {
    for (auto* list : {&previous_, &current_}) {
        auto& points = list == &previous_ ? previousPoints_ : currentPoints_;
        for (std::size_t i = 0; i < list->size(); ++i) {
            Pair& pair = (*list)[i];
            if (pair.dead || (pair.a != &collider && pair.b != &collider)) continue;
            pair.dead = true;
            if (!pair.entered) continue;
            pair.entered = false;
            Deliver(pair, points, Kind::Exit);
        }
    }
}

void ContactEvents::Deliver(Pair& pair, const std::vector<ContactPoint>& points, Kind kind) {
    // A side nobody can hear is passed over before anything of it is read; ancestors relaying their
    // descendants' contacts hear every side.
    const std::uint8_t call = CallOf(pair.trigger, static_cast<int>(kind));
    const bool relayed = ObservableDescendantContacts::AnyListening();
    const bool first = relayed || MayHear(pair.sideA, *pair.a, call);
    if (!first && !MayHear(pair.sideB, *pair.b, call)) return;
    Ref<Collider> a = pair.a;
    Ref<Collider> b = pair.b;
    if (first) DeliverSide(*pair.a, *pair.b, pair.sideA, pair, points, false, kind);
    // A callback on the first side may have ended the pair; its exit has then reached both sides.
    if ((kind != Kind::Exit && pair.dead) || !a || !b) return;
    if (ObservableDescendantContacts::AnyListening() || MayHear(pair.sideB, *b, call))
        DeliverSide(*b, *a, pair.sideB, pair, points, true, kind);
}

void ContactEvents::DeliverSide(Collider& self, Collider& other, int side, const Pair& pair,
                                const std::vector<ContactPoint>& points, bool flip, Kind kind) {
    // A collider without a body of its own looks for one up its hierarchy, so this is asked once a side.
    RigidBody* const body = self.AttachedRigidbody();
    // The collider's own object hears of it, and its body's object when that is another one.
    SceneObject* own = self.Object();
    SceneObject* bodyObject = body && body->Object() != own ? body->Object() : nullptr;
    // Nothing on either object overrides this callback and no ancestor relays it: the event would reach no one.
    // A callback on this side could only add listeners if there were one, so this holds until the side is done.
    const Component::PhysicsCall call = CallOf(pair.trigger, static_cast<int>(kind));
    if (!ObservableDescendantContacts::AnyListening() && !AnyHears(own, call) && !AnyHears(bodyObject, call)) {
        NobodyHears(side, self, call);
        return;
    }

    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.thisCollider = &self;
    if (!pair.trigger) {
        collision.relativeVelocity = (collision.rigidbody ? collision.rigidbody->Velocity() : Vector3(0)) -
                                     (body ? body->Velocity() : Vector3(0));
        if (kind != Kind::Exit) {
            collision.contactCount = pair.count;
            for (int k = 0; k < pair.count; ++k) {
                ContactPoint cp = points[static_cast<std::size_t>(pair.first + k)];
                if (flip) cp.normal = -cp.normal;
                cp.thisCollider = &self;
                cp.otherCollider = &other;
                collision.contacts[static_cast<std::size_t>(k)] = cp;
            }
        }
    }
    Ref<SceneObject> bodyRef = bodyObject;
    Ref<Collider> selfRef = &self;
    Ref<Collider> otherRef = &other;
    Send(own, kind, pair.trigger, collision, other);
    if (bodyObject && bodyRef) Send(bodyObject, kind, pair.trigger, collision, other);
    if (ObservableDescendantContacts::AnyListening() && selfRef && otherRef) Relay(own, kind, pair.trigger, collision);
}

void ContactEvents::Relay(SceneObject* own, Kind kind, bool trigger, const Collision& collision) {
    using Stream = ObservableDescendantContacts::Kind;
    const Stream stream = trigger ? (kind == Kind::Enter ? Stream::TriggerEnter : kind == Kind::Stay ? Stream::TriggerStay : Stream::TriggerExit)
                                  : (kind == Kind::Enter ? Stream::CollisionEnter : kind == Kind::Stay ? Stream::CollisionStay : Stream::CollisionExit);
    Ref<Collider> self = collision.thisCollider;
    Ref<Collider> other = collision.collider;
    // Nearest ancestor first; a listener may reshape the tree, so each step starts from a live object.
    Ref<SceneObject> at = own;
    while (at && self && other) {
        SceneObject* parent = at->Parent();
        if (!parent) break;
        at = parent;
        if (auto* relay = parent->GetComponent<ObservableDescendantContacts>(); relay && parent->ActiveInHierarchy())
            relay->Emit(stream, collision);
    }
}

void ContactEvents::Send(SceneObject* receiver, Kind kind, bool trigger, const Collision& collision, Collider& other) {
    if (!receiver || !receiver->ActiveInHierarchy()) return;
    if (depth_ == receivers_.size()) receivers_.emplace_back();
    std::vector<Ref<Component>>& list = receivers_[depth_];
    list.clear();
    // A component whose base callback has run does not override it: calling it again would do nothing.
    const Component::PhysicsCall call = CallOf(trigger, static_cast<int>(kind));
    for (std::size_t i = 1; i < receiver->ComponentCount(); ++i)
        if (Component* c = receiver->ComponentAt(i); c->MayHear(call)) list.emplace_back(c);
    ++depth_;
    Ref<Collider> otherRef = &other;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        if (!c || !c->IsActiveAndEnabled() || !otherRef) continue;
        if (trigger) {
            if (kind == Kind::Enter) c->OnTriggerEnter(other);
            else if (kind == Kind::Stay) c->OnTriggerStay(other);
            else c->OnTriggerExit(other);
        } else {
            if (kind == Kind::Enter) c->OnCollisionEnter(collision);
            else if (kind == Kind::Stay) c->OnCollisionStay(collision);
            else c->OnCollisionExit(collision);
        }
    }
    --depth_;
}

}  // namespace Engine
