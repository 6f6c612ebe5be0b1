/*
 * Keeps a Bullet world in line with the scene's bodies, colliders and joints. Registering or
 * changing a component mostly just queues it; Flush then places colliders, which queues the bodies
 * that own them, and rebuilds those bodies, which queues their joints. A step takes
 * SyncBeforeStep, Step and SyncAfterStep in that order, and DispatchEvents then reports the
 * contacts it left. What a component has in this world, such as its Bullet object and its pending
 * flag, sits in the binding reached through Bound, and Changed drops the caches built on that.
 */
#include "engine/Physics/PhysicsWorldBullet.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/CompoundBuilder.h"
#include "engine/Physics/IslandDynamicsWorld.h"
#include "engine/Physics/ContactEvents.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/JointBuilder.h"
#include "engine/Physics/JointProjection.h"
#include "engine/Physics/OneWaySolver.h"
#include "engine/Physics/RigidBody.h"

namespace Engine {

using namespace BulletConvert;

namespace {
// The events of the world whose step is running on this thread: they know each Bullet object's collider
// without reading the components, which lie far apart.
thread_local ContactEvents* steppingEvents = nullptr;

// Per-collider surfaces: Bullet only knows one friction per object, so the combination is done per point.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // Within a step the events answer for the surface; outside one it is read from the collider
    // itself.
    auto surfaceOf = [](const btCollisionObject* o, int index) {
        return steppingEvents ? steppingEvents->SurfaceAt(o, index) : ContactEvents::SurfaceOf(PhysicsWorldBullet::ColliderOf(o, index));
    };
    const ContactEvents::Surface s0 = surfaceOf(w0->getCollisionObject(), index0);
    const ContactEvents::Surface s1 = surfaceOf(w1->getCollisionObject(), index1);
    // A plain average: friction 0.2 against 0.6 gives 0.4, where Bullet's own rule multiplies them
    // to 0.12.
    cp.m_combinedFriction = 0.5f * (s0.friction + s1.friction);
    cp.m_combinedRestitution = 0.5f * (s0.bounciness + s1.bounciness);
    return true;
}

// Bullet's broadphase asks the pair filter.
struct BroadphaseFilter final : btOverlapFilterCallback {
    // Borrowed from the world, whose constructor sets it before the first object is added; the
    // filter cannot answer without it.
    const PairFilter* pairs = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return pairs->ShouldCollide(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

}  // namespace

// Members are built top to bottom and destroyed in reverse. The world keeps pointers to the
// dispatcher, broadphase, solver and config, so it has to stay declared after them.
struct PhysicsWorldBullet::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    OneWaySolver solver;
    IslandDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    BroadphaseFilter filter;
    btSphereShape placeholder{0.01f};  // shape of bodies without solid colliders (they touch nothing)
    ContactEvents events;
    JointProjection projection;
    int projectionIterations = 0;
    // Scratch lists of a body rebuild, kept to spare the allocations.
    std::vector<Collider*> carried;
    // Runs parallel to carried: children[i] describes carried[i], and RebuildBody relies on it
    // when it places the triggers.
    std::vector<CompoundBuilder::Child> children;
};

PhysicsWorldBullet::PhysicsWorldBullet(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()), settings_(PhysicsSettings::Read(runtime.GetSettings().File("physics"))) {
    // This hook is a Bullet global, shared by every world in the process. Bullet calls it only for
    // contacts where an object carries CF_CUSTOM_MATERIAL_CALLBACK.
    gContactAddedCallback = &CombineMaterials;
    impl_->filter.pairs = &pairs_;
    // With a filter callback set, Bullet no longer compares groups and masks for a pair; pairs_
    // decides instead.
    impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);

    impl_->world.setGravity(ToBt(settings_.gravity));
    settings_.ApplyTo(impl_->world.getSolverInfo());
    impl_->world.getSimulationIslandManager()->setSplitIslands(settings_.splitIslands);
    impl_->projectionIterations = settings_.jointProjectionIterations;
    impl_->world.setInternalTickCallback(
        [](btDynamicsWorld* world, btScalar) { static_cast<Impl*>(world->getWorldUserInfo())->solver.PlaceStandIns(); },
        impl_.get(), true);
    // The closing false makes this one run at the end of each Bullet step, once the bodies have
    // moved.
    impl_->world.setInternalTickCallback(
        [](btDynamicsWorld* world, btScalar) {
            Impl& impl = *static_cast<Impl*>(world->getWorldUserInfo());
            if (impl.projectionIterations <= 0) return;
            impl.solver.PlaceStandIns();  // a one-way joint closes on where its connected body is now
            impl.projection.Run(*world, impl.projectionIterations);
        },
        impl_.get(), false);
}

// The components are not owned here, so each binding is reset rather than left pointing at a dead
// world. Joints go first: their constraints refer to Bullet bodies, and RemoveConstraint wakes
// those bodies only while their world pointer is still set.
PhysicsWorldBullet::~PhysicsWorldBullet() {
    for (Joint* j : joints_) {
        RemoveConstraint(*j);
        Bound(*j).world = nullptr;
        Bound(*j).pending = false;
    }
    for (Collider* c : colliders_) {
        RemoveOwnObject(*c);
        Bound(*c).world = nullptr;
        Bound(*c).body = nullptr;
        Bound(*c).pending = false;
    }
    for (RigidBody* b : bodies_) {
        if (Bound(*b).inWorld) impl_->world.removeRigidBody(Bound(*b).body.get());
        Bound(*b).inWorld = false;
        Bound(*b).world = nullptr;
        Bound(*b).pending = false;
        Bound(*b).colliders.clear();
        Bound(*b).triggers.clear();
    }
}

// Creates the world on first use. The reference is taken before the move and stays good after it,
// since moving a unique_ptr does not move the object it holds.
PhysicsWorldBullet& PhysicsWorldBullet::Of(Runtime& runtime) {
    if (PhysicsWorldBullet* w = Find(runtime)) return *w;
    auto world = std::make_unique<PhysicsWorldBullet>(runtime);
    PhysicsWorldBullet& ref = *world;
    runtime.SetPhysics(std::move(world));
    return ref;
}

// The cast gives null when the runtime's physics is of another kind.
PhysicsWorldBullet* PhysicsWorldBullet::Find(Runtime& runtime) { return dynamic_cast<PhysicsWorldBullet*>(&runtime.Physics()); }

btDiscreteDynamicsWorld& PhysicsWorldBullet::Dynamics() { return impl_->world; }

// An object tagged as a collider points straight at it; one tagged as a body needs the child index
// to choose among the attached colliders. An index outside the list, such as -1, falls back to the
// first. An object with neither tag, or a body with no colliders, gives null.
Collider* PhysicsWorldBullet::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == ColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != BodyTag) return nullptr;
    const auto& list = static_cast<const RigidBody*>(object->getUserPointer())->AttachedColliders();
    if (list.empty()) return nullptr;
    return childIndex >= 0 && childIndex < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(childIndex)] : list[0];
}

// ---- layers and pairs ----

void PhysicsWorldBullet::SetLayersCollide(int a, int b, bool collide) { settings_.SetLayersCollide(a, b, collide); }

// Bullet filters a pair when the two boxes begin to overlap and then keeps the answer. Both owners
// are refiltered so that the change also reaches pairs that overlap already.
void PhysicsWorldBullet::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    pairs_.Ignore(a, b, ignore);
    if (btCollisionObject* o = pairs_.OwnerObject(a)) Refilter(*o);
    if (btCollisionObject* o = pairs_.OwnerObject(b)) Refilter(*o);
}

bool PhysicsWorldBullet::IsIgnored(const Collider& a, const Collider& b) const { return pairs_.IsIgnored(a, b); }

void PhysicsWorldBullet::SetGravity(const Vector3& g) {
    settings_.gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bullet's setGravity writes into awake bodies and passes sleeping ones by, so each body sets
    // its own gravity state again afterwards.
    for (RigidBody* b : bodies_) b->ApplyFlags(PhysicsWorldKey());
}

void PhysicsWorldBullet::Refilter(btCollisionObject& object) {
    // The refresh replaces the object's broadphase entry, which sends its pairs through the filter
    // again. An object without a handle is not in the broadphase and gets filtered when it is
    // added.
    if (object.getBroadphaseHandle()) impl_->world.refreshBroadphaseProxy(&object);
}

void PhysicsWorldBullet::RefilterAll() {
    btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Refilter(*objects[i]);
}

bool PhysicsWorldBullet::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    return pairs_.ShouldCollide(a, b);
}

void PhysicsWorldBullet::OnLayerChanged(SceneObject& object) {
    // Must come before the refiltering, which asks pairs_ and would otherwise meet answers
    // remembered for the old layer.
    Changed();
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* comp = object.ComponentAt(i);
        if (auto* b = dynamic_cast<RigidBody*>(comp); b && Bound(*b).world == this && Bound(*b).inWorld) Refilter(*Bound(*b).body);
        if (auto* c = dynamic_cast<Collider*>(comp); c && Bound(*c).world == this)
            if (btCollisionObject* o = pairs_.OwnerObject(*c)) Refilter(*o);
    }
}

// ---- membership ----

float PhysicsWorldBullet::StepSeconds() const {
    // While the stepper reports no length, the expected one is worked out: a fixed step of 0.02 s
    // with 4 substeps gives 0.005 s.
    return stepper_.StepSeconds() > 0 ? stepper_.StepSeconds() : runtime_.FixedDeltaTime() / static_cast<float>(settings_.substeps);
}

void PhysicsWorldBullet::Register(RigidBody& b) {
    Changed();
    Bound(b).world = this;
    bodies_.push_back(&b);
    b.ApplyDamping(PhysicsWorldKey(), StepSeconds());
    Bound(b).body->setSleepingThresholds(settings_.sleepLinearThreshold, settings_.sleepAngularThreshold);
    // Only queues the body; it enters the Bullet world at the next Flush.
    MarkPending(b);
    // Colliders below it that belonged to a body further up now belong to this one.
    if (SceneObject* parent = b.Object()->Parent())
        if (auto* above = parent->GetComponentInParent<RigidBody>(); above && Bound(*above).world == this) MarkPending(*above);
}

// Constraints leave before the body does, so Bullet is not left with a joint on a removed body.
// Those joints are queued again and stay unbuilt while an end they need is missing.
void PhysicsWorldBullet::Unregister(RigidBody& b) {
    Changed();
    for (Joint* j : joints_)
        if (Bound(*j).builtOwn == &b || Bound(*j).builtConnected == &b) {
            RemoveConstraint(*j);
            MarkPending(*j);
        }
    if (Bound(b).inWorld) impl_->world.removeRigidBody(Bound(b).body.get());
    Bound(b).inWorld = false;
    // The released colliders are queued to find a new owner: a body further up or, failing that, a
    // static object of their own.
    for (auto* list : {&Bound(b).colliders, &Bound(b).triggers})
        for (Collider* c : *list) {
            Bound(*c).body = nullptr;
            if (Bound(*c).world == this) MarkPending(*c);
        }
    Bound(b).colliders.clear();
    Bound(b).triggers.clear();
    std::erase(bodies_, &b);
    // Flush reads the queued pointers, so a body that leaves must not stay in the list.
    std::erase(pendingBodies_, &b);
    Bound(b).pending = false;
    Bound(b).world = nullptr;
}

void PhysicsWorldBullet::Register(Collider& c) {
    Changed();
    Bound(c).world = this;
    colliders_.push_back(&c);
    MarkPending(c);
}

void PhysicsWorldBullet::Unregister(Collider& c) {
    Changed();
    std::erase(colliders_, &c);
    std::erase(pendingColliders_, &c);
    Bound(c).pending = false;
    RemoveOwnObject(c);
    RigidBody* body = Bound(c).body;
    // Cleared before the rebuild below, which gathers only colliders of this world. Otherwise it
    // would take this one straight back into the shape.
    Bound(c).world = nullptr;
    if (body) {
        std::erase(Bound(*body).triggers, &c);
        // The body's shape may still point at this collider's shape: rebuild it now, without it.
        if (std::find(Bound(*body).colliders.begin(), Bound(*body).colliders.end(), &c) != Bound(*body).colliders.end()) {
            // This rebuild runs outside Flush, so the remembered poses have to be dropped here
            // first.
            poses_.Forget();
            RebuildBody(*body);
        }
    }
    Bound(c).body = nullptr;
    impl_->events.DropCollider(c);
}

void PhysicsWorldBullet::Register(Joint& j) {
    Bound(j).world = this;
    joints_.push_back(&j);
    MarkPending(j);
}

void PhysicsWorldBullet::Unregister(Joint& j) {
    RemoveConstraint(j);
    std::erase(joints_, &j);
    std::erase(pendingJoints_, &j);
    Bound(j).pending = false;
    Bound(j).world = nullptr;
}

// The flag keeps a body to one queue entry however often it is marked before its rebuild.
void PhysicsWorldBullet::MarkPending(RigidBody& b) {
    Changed();
    if (Bound(b).pending) return;
    Bound(b).pending = true;
    pendingBodies_.push_back(&b);
}

void PhysicsWorldBullet::MarkPending(Collider& c) {
    Changed();
    if (Bound(c).pending) return;
    Bound(c).pending = true;
    pendingColliders_.push_back(&c);
}

void PhysicsWorldBullet::MarkPending(Joint& j) {
    if (Bound(j).pending) return;
    Bound(j).pending = true;
    pendingJoints_.push_back(&j);
}

// Colliders go first because placing one may queue its owning body, which the second loop then
// rebuilds in the same pass. Joints do not count for the early return; they wait in their own
// queue for BuildPendingJoints.
void PhysicsWorldBullet::Flush() {
    if (pendingColliders_.empty() && pendingBodies_.empty()) return;
    poses_.Forget();
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i)
        if (Collider* c = pendingColliders_[i]; Bound(*c).pending) PlaceCollider(*c);
    pendingColliders_.clear();
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i)
        if (RigidBody* b = pendingBodies_[i]; Bound(*b).pending) RebuildBody(*b);
    pendingBodies_.clear();
}

// A joint that cannot be built now leaves the queue all the same. RebuildBody queues it again once
// a body it names is built.
void PhysicsWorldBullet::BuildPendingJoints() {
    for (std::size_t i = 0; i < pendingJoints_.size(); ++i)
        if (Joint* j = pendingJoints_[i]; Bound(*j).pending) BuildJoint(*j);
    pendingJoints_.clear();
}

// ---- placement ----

void PhysicsWorldBullet::RemoveOwnObject(Collider& c) {
    // Callers need not check first: a collider with no object in the world is left as it is.
    if (!Bound(c).objectInWorld) return;
    impl_->world.removeCollisionObject(Bound(c).object.get());
    Bound(c).objectInWorld = false;
    // Only static objects are listed in statics_; followers take their pose from their body.
    if (!Bound(c).objectFollows) std::erase(statics_, &c);
}

// Gives a collider a Bullet object of its own: a static one at its transform's pose or, with
// follows, a kinematic one carried along by its body. Removing the old entry first keeps it from
// being in the world or in statics_ twice.
void PhysicsWorldBullet::AddOwnObject(Collider& c, bool follows) {
    RemoveOwnObject(c);
    Vector3 position, scale;
    Quaternion rotation;
    c.ShapePose(position, rotation, scale);
    if (!Bound(c).object) Bound(c).object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *Bound(c).object;
    o.setCollisionShape(c.Shape(PhysicsWorldKey(), scale));
    o.setUserPointer(&c);
    o.setUserIndex(ColliderTag);
    // Without this flag Bullet would not call CombineMaterials on this object's account.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    // Bullet skips a pair when neither object is active, so a follower that never sleeps keeps its
    // overlaps processed.
    o.forceActivationState(follows ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (follows) {
        // A follower needs its body, relPosition and relRotation bound before this call, as
        // RebuildBody does.
        const RigidBody& b = *Bound(c).body;
        const btTransform& com = Bound(b).body->getCenterOfMassTransform();
        const Quaternion r = ToGlm(com.getRotation());
        // Bullet's pose sits at the centre of mass, so the offset is taken off to find the body's
        // origin. Unrotated, a centre at (0,3,0) with com (0,1,0) puts the origin at (0,2,0), and
        // a relPosition of (1,0,0) puts the trigger at (1,2,0).
        const Vector3 p = ToGlm(com.getOrigin()) - r * Bound(b).com;
        o.setWorldTransform(ToBt(p + r * Bound(c).relPosition, r * Bound(c).relRotation));
    } else {
        o.setWorldTransform(ToBt(position, rotation));
        poses_.Read(*c.Object(), Bound(c).syncPosition, Bound(c).syncRotation);
        Bound(c).syncStamp = Transform::LastStamp();
        statics_.push_back(&c);
    }
    // -1 sets every group and mask bit, so these rule nothing out and layers and ignored pairs are
    // left to the pair filter.
    impl_->world.addCollisionObject(&o, -1, -1);
    Bound(c).objectInWorld = true;
    Bound(c).objectFollows = follows;
}

void PhysicsWorldBullet::PlaceCollider(Collider& c) {
    Changed();
    Bound(c).pending = false;
    // The nearest body up the hierarchy owns the collider. If that body is not in this world, the
    // search stops there instead of going on to a higher one, and the collider stands alone until
    // the body registers and gathers it.
    RigidBody* owner = nullptr;
    for (SceneObject* o = c.Object(); o && !owner; o = o->Parent())
        if (auto* b = o->GetComponent<RigidBody>()) {
            if (Bound(*b).world != this) break;
            owner = b;
        }
    if (owner) {
        // The body takes the collider in when it is rebuilt, which Flush does right after its
        // collider loop.
        MarkPending(*owner);
        return;
    }
    if (Bound(c).body) std::erase(Bound(*Bound(c).body).triggers, &c);
    Bound(c).body = nullptr;
    AddOwnObject(c, false);
}

namespace {
// Every enabled collider the body carries, in depth-first order: its object's and those of descendants
// without a body of their own.
void GatherColliders(SceneObject& o, bool root, std::vector<Collider*>& out) {
    // A nested body carries its own subtree, so its object and everything below it are left out
    // here.
    if (!root && o.GetComponent<RigidBody>()) return;
    for (std::size_t i = 1; i < o.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<Collider*>(o.ComponentAt(i)); c && c->IsActiveAndEnabled()) out.push_back(c);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) GatherColliders(*o.Child(i), false, out);
}
}  // namespace

// Rebuilds the body's shape, mass data, pose and triggers from the scene. The Bullet body is out
// of the world meanwhile, because its broadphase box and contacts belong to the old shape.
void PhysicsWorldBullet::RebuildBody(RigidBody& b) {
    Changed();
    Bound(b).pending = false;
    btDiscreteDynamicsWorld& dyn = impl_->world;
    if (Bound(b).inWorld) dyn.removeRigidBody(Bound(b).body.get());
    Bound(b).inWorld = false;
    // The old colliders are unbound first and bound again below if still carried, so one that has
    // moved away does not keep pointing at this body.
    for (auto* list : {&Bound(b).colliders, &Bound(b).triggers})
        for (Collider* c : *list)
            if (Bound(*c).body == &b) {
                Bound(*c).body = nullptr;
            }

    std::vector<Collider*>& carried = impl_->carried;
    carried.clear();
    GatherColliders(*b.Object(), true, carried);
    // A collider can be enabled and yet not registered here, for instance while it is being
    // unregistered, and must not get into the shape.
    std::erase_if(carried, [this](Collider* c) { return Bound(*c).world != this; });

    Vector3 bodyPosition;
    Quaternion bodyRotation;
    poses_.Read(*b.Object(), bodyPosition, bodyRotation);
    const Quaternion inverse = glm::inverse(bodyRotation);
    std::vector<CompoundBuilder::Child>& children = impl_->children;
    children.clear();
    for (Collider* c : carried) {
        Vector3 p, scale;
        Quaternion q;
        c->ShapePose(p, q, scale);
        // World poses become poses relative to the body: with the body unrotated at (2,0,0), a
        // collider at (3,1,0) is stored at (1,1,0). A trigger counts with volume 0.
        children.push_back({c->Shape(PhysicsWorldKey(), scale), inverse * (p - bodyPosition), glm::normalize(inverse * q),
                            c->IsTrigger() ? 0.0f : c->Volume(scale), c->IsTrigger()});
    }
    CompoundBuilder::Result layout =
        CompoundBuilder::Build(children, b.ChosenCenterOfMass());

    Bound(b).colliders.clear();
    // layout.parts holds indices into carried, and the body's list is filled in that same order.
    for (std::size_t k = 0; k < layout.parts.size(); ++k) {
        Collider& c = *carried[layout.parts[k]];
        // As part of the body's shape it needs no object of its own, which would collide a second
        // time in the same place.
        RemoveOwnObject(c);
        Bound(c).body = &b;
        Bound(b).colliders.push_back(&c);
    }
    Bound(b).triggers.clear();
    for (Collider* c : carried)
        if (c->IsTrigger()) Bound(b).triggers.push_back(c);

    // Bullet needs a shape on every body, so one without solid parts gets the placeholder. The new
    // shape is set before the next line frees the old compound, so the body does not point at
    // freed memory.
    Bound(b).body->setCollisionShape(layout.shape ? layout.shape : &impl_->placeholder);
    Bound(b).compound = std::move(layout.compound);
    Bound(b).com = layout.centerOfMass;
    Bound(b).unitInertia = layout.unitInertia;
    Bound(b).body->setUserPointer(&b);
    Bound(b).body->setUserIndex(BodyTag);
    b.ApplyShape(PhysicsWorldKey());
    // The reverse of the step in AddOwnObject: the offset, turned by the body's rotation, is added
    // to its origin to give the centre of mass.
    Bound(b).body->setCenterOfMassTransform(ToBt(bodyPosition + bodyRotation * Bound(b).com, bodyRotation));
    // Bullet keeps a kinematic body's previous pose here and derives its push velocity from it: a body built
    // (or rebuilt) away from where its Bullet body last was would otherwise fly there in the first step,
    // dragging every joint and contact with it.
    Bound(b).body->setInterpolationWorldTransform(Bound(b).body->getWorldTransform());
    Bound(b).syncPosition = bodyPosition;
    Bound(b).syncRotation = bodyRotation;
    Bound(b).syncStamp = Transform::LastStamp();
    dyn.addRigidBody(Bound(b).body.get(), -1, -1);
    Bound(b).inWorld = true;
    b.ApplyFlags(PhysicsWorldKey());  // adding the body resets its gravity

    // Triggers come last because AddOwnObject places a follower from the body's Bullet pose and
    // com, both set above.
    for (std::size_t i = 0; i < carried.size(); ++i) {
        if (!children[i].trigger) continue;
        Collider& c = *carried[i];
        Bound(c).body = &b;
        Bound(c).relPosition = children[i].position;
        Bound(c).relRotation = children[i].rotation;
        AddOwnObject(c, true);
    }
    // Joint frames are measured from the centre of mass, which may have moved, so joints on this
    // body are built anew. The test covers those built on it as well as those that name it but
    // have not been built so far.
    for (Joint* j : joints_)
        if (Bound(*j).builtOwn == &b || Bound(*j).builtConnected == &b || j->Object() == b.Object() || j->ConnectedBody() == &b)
            MarkPending(*j);
}

// ---- joints ----

void PhysicsWorldBullet::RemoveConstraint(Joint& j) {
    Joint::Binding& bound = Bound(j);
    if (!bound.constraint) return;
    impl_->world.removeConstraint(bound.constraint.get());
    if (bound.islandLink) impl_->world.removeConstraint(bound.islandLink.get());
    if (bound.standIn) {
        impl_->solver.Remove(*bound.standIn);
        impl_->world.removeRigidBody(bound.standIn.get());
    }
    bound.constraint.reset();
    bound.islandLink.reset();
    bound.standIn.reset();
    // A sleeping body would otherwise hang where the joint held it. One that has left this world
    // is passed by.
    for (RigidBody* b : {bound.builtOwn, bound.builtConnected})
        if (b && Bound(*b).world == this) Bound(*b).body->activate(true);
    bound.builtOwn = nullptr;
    bound.builtConnected = nullptr;
}

void PhysicsWorldBullet::BuildJoint(Joint& j) {
    Bound(j).pending = false;
    RemoveConstraint(j);
    RigidBody* own = j.GetComponent<RigidBody>();
    if (!own || Bound(*own).world != this || !Bound(*own).inWorld) return;
    RigidBody* other = j.ConnectedBody();
    // A null connected body means the joint holds to the world, so a lost one is tested for
    // separately; without that the joint would be pinned in space.
    if (j.ConnectedBodyLost() || (other && (Bound(*other).world != this || !Bound(*other).inWorld))) return;
    if (other == own) return;

    JointBuilder::Input in;
    in.own = {&own->GetTransform(), Bound(*own).body->getCenterOfMassTransform()};
    if (other) in.connected = {&other->GetTransform(), Bound(*other).body->getCenterOfMassTransform()};
    in.anchor = j.Anchor();
    in.axis = j.Axis();
    in.secondaryAxis = j.SecondaryAxis();
    in.autoConfigure = j.AutoConfigureConnectedAnchor();
    in.connectedAnchor = j.ConnectedAnchor();
    const JointBuilder::Frames frames = JointBuilder::Place(in);
    j.StoreConnectedAnchor(PhysicsWorldKey(), frames.connectedAnchor);
    AttachConstraint(j, *own, other, frames.own, frames.connected);
}

void PhysicsWorldBullet::AttachConstraint(Joint& j, RigidBody& own, RigidBody* other, const btTransform& frameOwn,
                                          const btTransform& frameConnected) {
    Joint::Binding& bound = Bound(j);
    btRigidBody& bodyA = *Bound(own).body;
    btRigidBody* connected = other ? Bound(*other).body.get() : nullptr;
    const bool oneWay = connected && j.IsOneWay();
    if (oneWay) {
        // It belongs to no collider, so pairs and queries pass it by.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &impl_->placeholder);
        bound.standIn = std::make_unique<btRigidBody>(info);
        bound.standIn->setCollisionFlags(bound.standIn->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        bound.standIn->forceActivationState(DISABLE_DEACTIVATION);
        impl_->world.addRigidBody(bound.standIn.get(), 0, 0);
        impl_->solver.Add(*bound.standIn, *connected);
        impl_->solver.PlaceStandIns();  // before the constraint reads its pose
    }
    // Without a connected body, Bullet's shared fixed body takes the place of the world.
    btRigidBody& bodyB = oneWay ? *bound.standIn : connected ? *connected : btTypedConstraint::getFixedBody();
    bound.constraint = j.MakeConstraint(PhysicsWorldKey(), bodyA, bodyB, frameOwn, frameConnected);
    // Kept so that SwitchConnectedSide can build the joint again without measuring its anchors
    // from wherever the bodies are by then.
    bound.frameOwnPosition = ToGlm(frameOwn.getOrigin());
    bound.frameOwnRotation = ToGlm(frameOwn.getRotation());
    bound.frameConnectedPosition = ToGlm(frameConnected.getOrigin());
    bound.frameConnectedRotation = ToGlm(frameConnected.getRotation());
    // A negative value leaves the hinge as it is, while 0 is a real setting and is applied.
    if (settings_.jointErp >= 0 && bound.constraint->getConstraintType() == HINGE_CONSTRAINT_TYPE)
        bound.constraint->setParam(BT_CONSTRAINT_ERP, settings_.jointErp, -1);
    if (oneWay) {
        impl_->world.addConstraint(bound.constraint.get(), false);
        bound.islandLink = OneWaySolver::MakeIslandLink(bodyA, *connected);
        impl_->world.addConstraint(bound.islandLink.get(), !j.EnableCollision());
    } else {
        impl_->world.addConstraint(bound.constraint.get(), !j.EnableCollision());
    }
    bound.builtOwn = &own;
    bound.builtConnected = other;
    // Sleeping bodies are woken so that the new joint acts on them at once.
    bodyA.activate(true);
    if (connected) connected->activate(true);
}

void PhysicsWorldBullet::SwitchConnectedSide(Joint& j) {
    Joint::Binding& bound = Bound(j);
    // Unbuilt or due for a rebuild: the build reads the scale.
    if (!bound.constraint || bound.pending) return;
    // Bodies and frames are copied out first, because RemoveConstraint clears builtOwn and
    // builtConnected.
    RigidBody* own = bound.builtOwn;
    RigidBody* other = bound.builtConnected;
    if ((other && j.IsOneWay()) == (bound.standIn != nullptr)) return;
    const btTransform frameOwn = ToBt(bound.frameOwnPosition, bound.frameOwnRotation);
    const btTransform frameConnected = ToBt(bound.frameConnectedPosition, bound.frameConnectedRotation);
    RemoveConstraint(j);
    AttachConstraint(j, *own, other, frameOwn, frameConnected);
}

// ---- synchronisation ----

void PhysicsWorldBullet::Changed() {
    // The sync, the pair filter and the events each remember things worked out from the present
    // components, so code that adds, removes or re-homes a body or collider has to pass through
    // here.
    sync_.Invalidate();
    pairs_.Forget();
    impl_->events.ForgetSides();
}

void PhysicsWorldBullet::SyncBeforeStep() {
    // Comes first so that new bodies and colliders are in the Bullet world before poses are
    // pushed, and so that joints of rebuilt bodies are queued for the last call.
    Flush();
    sync_.BeforeStep(bodies_, statics_, impl_->world);
    // After the push: a joint reads its bodies' poses from Bullet, and a body moved by its transform in this
    // frame must be held where it was put, not where the last step left it.
    BuildPendingJoints();
}

// The events are published for CombineMaterials while Bullet runs, and the former pointer is put
// back afterwards, so a step nested inside another world's on the same thread leaves the outer one
// intact. A dt of 0.02 with 2 substeps makes two Bullet steps of 0.01.
void PhysicsWorldBullet::Step(float dt) {
    ContactEvents* const outer = steppingEvents;
    steppingEvents = &impl_->events;
    stepper_.Step(impl_->world, bodies_, dt, settings_.substeps);
    steppingEvents = outer;
}

void PhysicsWorldBullet::SyncAfterStep() { sync_.AfterStep(bodies_); }

void PhysicsWorldBullet::DispatchEvents() {
    // Contacts are gathered in full before the callbacks run, since a callback may change the
    // world they are read from.
    impl_->events.Gather(impl_->dispatcher, settings_.contactOffset);
    impl_->events.Dispatch();
}

}  // namespace Engine
