#include "engine/Physics/PhysicsWorldBullet.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BulletConvert.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/CompoundBuilder.h"
#include "engine/Physics/ContactEvents.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/JointBuilder.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/RigidBody.h"

namespace Engine {

using namespace BulletConvert;

namespace {
constexpr int BodyTag = 1;
constexpr int ColliderTag = 2;

// Per-collider surfaces: Bullet only knows one friction per object, so the combination is done per point.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const Collider* c0 = PhysicsWorldBullet::ColliderOf(w0->getCollisionObject(), index0);
    const Collider* c1 = PhysicsWorldBullet::ColliderOf(w1->getCollisionObject(), index1);
    const PhysicMaterial& m0 = c0 ? c0->SurfaceMaterial() : PhysicMaterial::Default();
    const PhysicMaterial& m1 = c1 ? c1->SurfaceMaterial() : PhysicMaterial::Default();
    cp.m_combinedFriction = 0.5f * (m0.DynamicFriction() + m1.DynamicFriction());
    cp.m_combinedRestitution = 0.5f * (m0.Bounciness() + m1.Bounciness());
    return true;
}

struct PairFilter final : btOverlapFilterCallback {
    const PhysicsWorldBullet* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->ShouldCollide(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

}  // namespace

struct PhysicsWorldBullet::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btSphereShape placeholder{0.01f};  // shape of bodies without solid colliders (they touch nothing)
    ContactEvents events;
    // Scratch lists of a body rebuild, kept to spare the allocations.
    std::vector<Collider*> carried;
    std::vector<CompoundBuilder::Child> children;
};

PhysicsWorldBullet::PhysicsWorldBullet(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()), settings_(PhysicsSettings::Read(runtime.GetSettings().File("physics"))) {
    gContactAddedCallback = &CombineMaterials;
    impl_->filter.world = this;
    impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);

    impl_->world.setGravity(ToBt(settings_.gravity));
    settings_.ApplyTo(impl_->world.getSolverInfo());
}

PhysicsWorldBullet::~PhysicsWorldBullet() {
    for (Joint* j : joints_) {
        RemoveConstraint(*j);
        j->world_ = nullptr;
        j->pending_ = false;
    }
    for (Collider* c : colliders_) {
        RemoveOwnObject(*c);
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->pending_ = false;
    }
    for (RigidBody* b : bodies_) {
        if (b->inWorld_) impl_->world.removeRigidBody(b->body_.get());
        b->inWorld_ = false;
        b->world_ = nullptr;
        b->pending_ = false;
        b->colliders_.clear();
        b->triggers_.clear();
    }
}

PhysicsWorldBullet& PhysicsWorldBullet::Of(Runtime& runtime) {
    if (PhysicsWorldBullet* w = Find(runtime)) return *w;
    auto world = std::make_unique<PhysicsWorldBullet>(runtime);
    PhysicsWorldBullet& ref = *world;
    runtime.SetPhysics(std::move(world));
    return ref;
}

PhysicsWorldBullet* PhysicsWorldBullet::Find(Runtime& runtime) { return dynamic_cast<PhysicsWorldBullet*>(&runtime.Physics()); }

btDiscreteDynamicsWorld& PhysicsWorldBullet::Dynamics() { return impl_->world; }

Collider* PhysicsWorldBullet::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == ColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != BodyTag) return nullptr;
    const auto& list = static_cast<const RigidBody*>(object->getUserPointer())->colliders_;
    if (list.empty()) return nullptr;
    return childIndex >= 0 && childIndex < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(childIndex)] : list[0];
}

// ---- layers and pairs ----

void PhysicsWorldBullet::SetLayersCollide(int a, int b, bool collide) { settings_.SetLayersCollide(a, b, collide); }

btCollisionObject* PhysicsWorldBullet::OwnerObject(const Collider& c) const {
    if (c.objectInWorld_) return c.object_.get();
    if (c.body_ && c.body_->inWorld_ && !c.isTrigger_) return c.body_->body_.get();
    return nullptr;
}

void PhysicsWorldBullet::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    std::erase_if(ignored_, [&](const auto& p) {
        return !p.first || !p.second || (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
    });
    if (ignore) ignored_.emplace_back(&a, &b);
    if (btCollisionObject* o = OwnerObject(a)) Refilter(*o);
    if (btCollisionObject* o = OwnerObject(b)) Refilter(*o);
}

bool PhysicsWorldBullet::IsIgnored(const Collider& a, const Collider& b) const {
    for (auto& [x, y] : ignored_)
        if ((x.Get() == &a && y.Get() == &b) || (x.Get() == &b && y.Get() == &a)) return true;
    return false;
}

void PhysicsWorldBullet::SetGravity(const Vector3& g) {
    settings_.gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (RigidBody* b : bodies_) b->ApplyFlags();
}

void PhysicsWorldBullet::Refilter(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) impl_->world.refreshBroadphaseProxy(&object);
}

void PhysicsWorldBullet::RefilterAll() {
    btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Refilter(*objects[i]);
}

bool PhysicsWorldBullet::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Side {
        int layer = 0;
        const RigidBody* body = nullptr;
        bool dynamic = false;
        bool trigger = false;
    };
    auto describe = [](const btCollisionObject& o, Side& s) {
        if (o.getUserIndex() == BodyTag) {
            const auto* body = static_cast<const RigidBody*>(o.getUserPointer());
            if (body->colliders_.empty()) return false;
            s = {body->Object()->Layer(), body, !body->isKinematic_, false};
            return true;
        }
        if (o.getUserIndex() == ColliderTag) {
            const auto* c = static_cast<const Collider*>(o.getUserPointer());
            s = {c->Object()->Layer(), c->body_, c->body_ && !c->body_->isKinematic_, c->isTrigger_};
            return true;
        }
        return false;
    };
    Side sa, sb;
    if (!describe(a, sa) || !describe(b, sb)) return false;
    if (!sa.body && !sb.body) return false;
    if (sa.body == sb.body) return false;
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    if (!LayersCollide(sa.layer, sb.layer)) return false;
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

void PhysicsWorldBullet::OnLayerChanged(SceneObject& object) {
    for (std::size_t i = 1; i < object.ComponentCount(); ++i) {
        Component* comp = object.ComponentAt(i);
        if (auto* b = dynamic_cast<RigidBody*>(comp); b && b->world_ == this && b->inWorld_) Refilter(*b->body_);
        if (auto* c = dynamic_cast<Collider*>(comp); c && c->world_ == this)
            if (btCollisionObject* o = OwnerObject(*c)) Refilter(*o);
    }
}

// ---- membership ----

float PhysicsWorldBullet::StepSeconds() const {
    return stepSeconds_ > 0 ? stepSeconds_ : runtime_.FixedDeltaTime() / static_cast<float>(settings_.substeps);
}

void PhysicsWorldBullet::Register(RigidBody& b) {
    b.world_ = this;
    bodies_.push_back(&b);
    b.ApplyDamping(StepSeconds());
    b.body_->setSleepingThresholds(settings_.sleepLinearThreshold, settings_.sleepAngularThreshold);
    MarkPending(b);
    // Colliders below it that belonged to a body further up now belong to this one.
    if (SceneObject* parent = b.Object()->Parent())
        if (auto* above = parent->GetComponentInParent<RigidBody>(); above && above->world_ == this) MarkPending(*above);
}

void PhysicsWorldBullet::Unregister(RigidBody& b) {
    for (Joint* j : joints_)
        if (j->builtOwn_ == &b || j->builtConnected_ == &b) {
            RemoveConstraint(*j);
            MarkPending(*j);
        }
    if (b.inWorld_) impl_->world.removeRigidBody(b.body_.get());
    b.inWorld_ = false;
    for (auto* list : {&b.colliders_, &b.triggers_})
        for (Collider* c : *list) {
            c->body_ = nullptr;
            c->childIndex_ = -1;
            if (c->world_ == this) MarkPending(*c);
        }
    b.colliders_.clear();
    b.triggers_.clear();
    std::erase(bodies_, &b);
    std::erase(pendingBodies_, &b);
    b.pending_ = false;
    b.world_ = nullptr;
}

void PhysicsWorldBullet::Register(Collider& c) {
    c.world_ = this;
    colliders_.push_back(&c);
    MarkPending(c);
}

void PhysicsWorldBullet::Unregister(Collider& c) {
    std::erase(colliders_, &c);
    std::erase(pendingColliders_, &c);
    c.pending_ = false;
    RemoveOwnObject(c);
    RigidBody* body = c.body_;
    c.world_ = nullptr;
    if (body) {
        std::erase(body->triggers_, &c);
        // The body's shape may still point at this collider's shape: rebuild it now, without it.
        if (std::find(body->colliders_.begin(), body->colliders_.end(), &c) != body->colliders_.end()) {
            poses_.Forget();
            RebuildBody(*body);
        }
    }
    c.body_ = nullptr;
    c.childIndex_ = -1;
    impl_->events.DropCollider(c);
}

void PhysicsWorldBullet::Register(Joint& j) {
    j.world_ = this;
    joints_.push_back(&j);
    MarkPending(j);
}

void PhysicsWorldBullet::Unregister(Joint& j) {
    RemoveConstraint(j);
    std::erase(joints_, &j);
    std::erase(pendingJoints_, &j);
    j.pending_ = false;
    j.world_ = nullptr;
}

void PhysicsWorldBullet::MarkPending(RigidBody& b) {
    if (b.pending_) return;
    b.pending_ = true;
    pendingBodies_.push_back(&b);
}

void PhysicsWorldBullet::MarkPending(Collider& c) {
    if (c.pending_) return;
    c.pending_ = true;
    pendingColliders_.push_back(&c);
}

void PhysicsWorldBullet::MarkPending(Joint& j) {
    if (j.pending_) return;
    j.pending_ = true;
    pendingJoints_.push_back(&j);
}

void PhysicsWorldBullet::Flush() {
    if (pendingColliders_.empty() && pendingBodies_.empty() && pendingJoints_.empty()) return;
    poses_.Forget();
    for (std::size_t i = 0; i < pendingColliders_.size(); ++i)
        if (Collider* c = pendingColliders_[i]; c->pending_) PlaceCollider(*c);
    pendingColliders_.clear();
    for (std::size_t i = 0; i < pendingBodies_.size(); ++i)
        if (RigidBody* b = pendingBodies_[i]; b->pending_) RebuildBody(*b);
    pendingBodies_.clear();
    for (std::size_t i = 0; i < pendingJoints_.size(); ++i)
        if (Joint* j = pendingJoints_[i]; j->pending_) BuildJoint(*j);
    pendingJoints_.clear();
}

// ---- placement ----

void PhysicsWorldBullet::RemoveOwnObject(Collider& c) {
    if (!c.objectInWorld_) return;
    impl_->world.removeCollisionObject(c.object_.get());
    c.objectInWorld_ = false;
    if (!c.objectFollows_) std::erase(statics_, &c);
}

void PhysicsWorldBullet::AddOwnObject(Collider& c, bool follows) {
    RemoveOwnObject(c);
    Vector3 position, scale;
    Quaternion rotation;
    c.ShapePose(position, rotation, scale);
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.Shape(scale));
    o.setUserPointer(&c);
    o.setUserIndex(ColliderTag);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.forceActivationState(follows ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (follows) {
        const RigidBody& b = *c.body_;
        const btTransform& com = b.body_->getCenterOfMassTransform();
        const Quaternion r = ToGlm(com.getRotation());
        const Vector3 p = ToGlm(com.getOrigin()) - r * b.com_;
        o.setWorldTransform(ToBt(p + r * c.relPosition_, r * c.relRotation_));
    } else {
        o.setWorldTransform(ToBt(position, rotation));
        poses_.Read(*c.Object(), c.syncPosition_, c.syncRotation_);
        statics_.push_back(&c);
    }
    impl_->world.addCollisionObject(&o, -1, -1);
    c.objectInWorld_ = true;
    c.objectFollows_ = follows;
}

void PhysicsWorldBullet::PlaceCollider(Collider& c) {
    c.pending_ = false;
    RigidBody* owner = nullptr;
    for (SceneObject* o = c.Object(); o && !owner; o = o->Parent())
        if (auto* b = o->GetComponent<RigidBody>()) {
            if (b->world_ != this) break;
            owner = b;
        }
    if (owner) {
        MarkPending(*owner);
        return;
    }
    if (c.body_) std::erase(c.body_->triggers_, &c);
    c.body_ = nullptr;
    c.childIndex_ = -1;
    AddOwnObject(c, false);
}

namespace {
// Every enabled collider the body carries, in depth-first order: its object's and those of descendants
// without a body of their own.
void GatherColliders(SceneObject& o, bool root, std::vector<Collider*>& out) {
    if (!root && o.GetComponent<RigidBody>()) return;
    for (std::size_t i = 1; i < o.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<Collider*>(o.ComponentAt(i)); c && c->IsActiveAndEnabled()) out.push_back(c);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) GatherColliders(*o.Child(i), false, out);
}
}  // namespace

void PhysicsWorldBullet::RebuildBody(RigidBody& b) {
    b.pending_ = false;
    btDiscreteDynamicsWorld& dyn = impl_->world;
    if (b.inWorld_) dyn.removeRigidBody(b.body_.get());
    b.inWorld_ = false;
    for (auto* list : {&b.colliders_, &b.triggers_})
        for (Collider* c : *list)
            if (c->body_ == &b) {
                c->body_ = nullptr;
                c->childIndex_ = -1;
            }

    std::vector<Collider*>& carried = impl_->carried;
    carried.clear();
    GatherColliders(*b.Object(), true, carried);
    std::erase_if(carried, [this](Collider* c) { return c->world_ != this; });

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
        children.push_back({c->Shape(scale), inverse * (p - bodyPosition), glm::normalize(inverse * q),
                            c->isTrigger_ ? 0.0f : c->Volume(scale), c->isTrigger_});
    }
    CompoundBuilder::Result layout =
        CompoundBuilder::Build(children, b.centerOfMassSet_ ? std::optional<Vector3>(b.centerOfMass_) : std::nullopt);

    b.colliders_.clear();
    for (std::size_t k = 0; k < layout.parts.size(); ++k) {
        Collider& c = *carried[layout.parts[k]];
        RemoveOwnObject(c);
        c.body_ = &b;
        c.childIndex_ = static_cast<int>(k);
        b.colliders_.push_back(&c);
    }
    b.triggers_.clear();
    for (Collider* c : carried)
        if (c->isTrigger_) b.triggers_.push_back(c);

    b.body_->setCollisionShape(layout.shape ? layout.shape : &impl_->placeholder);
    b.compound_ = std::move(layout.compound);
    b.com_ = layout.centerOfMass;
    b.unitInertia_ = layout.unitInertia;
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(BodyTag);
    b.ApplyMassProperties();
    b.ApplyFlags();
    b.ApplyDetection();
    b.body_->setCenterOfMassTransform(ToBt(bodyPosition + bodyRotation * b.com_, bodyRotation));
    b.syncPosition_ = bodyPosition;
    b.syncRotation_ = bodyRotation;
    dyn.addRigidBody(b.body_.get(), -1, -1);
    b.inWorld_ = true;
    b.ApplyFlags();  // adding the body resets its gravity

    for (std::size_t i = 0; i < carried.size(); ++i) {
        if (!children[i].trigger) continue;
        Collider& c = *carried[i];
        c.body_ = &b;
        c.childIndex_ = -1;
        c.relPosition_ = children[i].position;
        c.relRotation_ = children[i].rotation;
        AddOwnObject(c, true);
    }
    for (Joint* j : joints_)
        if (j->builtOwn_ == &b || j->builtConnected_ == &b || j->Object() == b.Object() || j->connectedBody_.Get() == &b)
            MarkPending(*j);
}

// ---- joints ----

void PhysicsWorldBullet::RemoveConstraint(Joint& j) {
    if (!j.constraint_) return;
    impl_->world.removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    for (RigidBody* b : {j.builtOwn_, j.builtConnected_})
        if (b && b->world_ == this) b->body_->activate(true);
    j.builtOwn_ = nullptr;
    j.builtConnected_ = nullptr;
}

void PhysicsWorldBullet::BuildJoint(Joint& j) {
    j.pending_ = false;
    RemoveConstraint(j);
    RigidBody* own = j.GetComponent<RigidBody>();
    if (!own || own->world_ != this || !own->inWorld_) return;
    RigidBody* other = j.connectedBody_.Get();
    if (j.connectedBody_.IsAssigned() && (!other || other->world_ != this || !other->inWorld_)) return;
    if (other == own) return;

    JointBuilder::Input in;
    in.own = {&own->GetTransform(), own->body_->getCenterOfMassTransform()};
    if (other) in.connected = {&other->GetTransform(), other->body_->getCenterOfMassTransform()};
    in.anchor = j.anchor_;
    in.axis = j.axis_;
    in.secondaryAxis = j.SecondaryAxis();
    in.autoConfigure = j.autoConfigure_;
    in.connectedAnchor = j.connectedAnchor_;
    const JointBuilder::Frames frames = JointBuilder::Place(in);
    j.connectedAnchor_ = frames.connectedAnchor;

    btRigidBody& bodyB = other ? *other->body_ : btTypedConstraint::getFixedBody();
    j.constraint_ = j.CreateConstraint(*own->body_, bodyB, frames.own, frames.connected);
    j.ApplySettings(*j.constraint_);
    if (settings_.jointErp >= 0 && j.constraint_->getConstraintType() == HINGE_CONSTRAINT_TYPE)
        j.constraint_->setParam(BT_CONSTRAINT_ERP, settings_.jointErp, -1);
    impl_->world.addConstraint(j.constraint_.get(), !j.enableCollision_);
    j.builtOwn_ = own;
    j.builtConnected_ = other;
    own->body_->activate(true);
    if (other) other->body_->activate(true);
}

// ---- synchronisation ----

void PhysicsWorldBullet::UpdateFollowers(RigidBody& b) {
    const btTransform& com = b.body_->getCenterOfMassTransform();
    const Quaternion r = ToGlm(com.getRotation());
    const Vector3 p = ToGlm(com.getOrigin()) - r * b.com_;
    for (Collider* c : b.triggers_)
        if (c->objectInWorld_) c->object_->setWorldTransform(ToBt(p + r * c->relPosition_, r * c->relRotation_));
}

void PhysicsWorldBullet::SyncBeforeStep() {
    Flush();
    poses_.Forget();
    for (RigidBody* b : bodies_) {
        if (!b->inWorld_) continue;
        btRigidBody& rb = *b->body_;
        Vector3 p = b->movePosition_;
        Quaternion q = b->moveRotation_;
        if (!b->moveTargetSet_) {
            poses_.Read(*b->Object(), p, q);
            if (p == b->syncPosition_ && q == b->syncRotation_) {
                if (!b->triggers_.empty()) UpdateFollowers(*b);
                continue;
            }
            b->syncPosition_ = p;
            b->syncRotation_ = q;
        }
        const btTransform target = ToBt(p + q * b->com_, q);
        if (b->isKinematic_) {
            rb.setWorldTransform(target);  // Bullet derives the push velocity from the previous pose
        } else {
            rb.setCenterOfMassTransform(target);
            rb.activate(true);
        }
        if (!b->triggers_.empty()) UpdateFollowers(*b);
    }
    for (Collider* c : statics_) {
        Vector3 p;
        Quaternion q;
        poses_.Read(*c->Object(), p, q);
        if (p == c->syncPosition_ && q == c->syncRotation_) continue;
        c->syncPosition_ = p;
        c->syncRotation_ = q;
        Vector3 shapePosition, scale;
        Quaternion shapeRotation;
        c->ShapePose(shapePosition, shapeRotation, scale);
        c->object_->setWorldTransform(ToBt(shapePosition, shapeRotation));
        impl_->world.updateSingleAabb(c->object_.get());
    }
}

void PhysicsWorldBullet::Step(float dt) {
    const float h = dt / static_cast<float>(settings_.substeps);
    if (h != stepSeconds_) {
        stepSeconds_ = h;
        for (RigidBody* b : bodies_) b->ApplyDamping(h);
    }
    btDiscreteDynamicsWorld& dyn = impl_->world;
    if (settings_.substeps == 1) {
        dyn.stepSimulation(h, 0);
        return;
    }
    // Bullet clears forces after every call; the step's forces act over all of its sub-steps.
    savedForces_.resize(bodies_.size() * 2);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        savedForces_[2 * i] = ToGlm(bodies_[i]->body_->getTotalForce());
        savedForces_[2 * i + 1] = ToGlm(bodies_[i]->body_->getTotalTorque());
    }
    for (int s = 0; s < settings_.substeps; ++s) {
        if (s > 0)
            for (std::size_t i = 0; i < bodies_.size(); ++i)
                if (bodies_[i]->inWorld_ && !bodies_[i]->isKinematic_) {
                    bodies_[i]->body_->applyCentralForce(ToBt(savedForces_[2 * i]));
                    bodies_[i]->body_->applyTorque(ToBt(savedForces_[2 * i + 1]));
                }
        dyn.stepSimulation(h, 0);
    }
}

void PhysicsWorldBullet::SyncAfterStep() {
    poses_.Forget();
    for (RigidBody* b : bodies_) {
        if (!b->inWorld_) continue;
        SceneObject& o = *b->Object();
        if (b->isKinematic_) {
            if (b->moveTargetSet_) {
                poses_.Write(o, b->movePosition_, b->moveRotation_);
                poses_.Read(o, b->syncPosition_, b->syncRotation_);
                b->moveTargetSet_ = false;
            }
            continue;
        }
        b->moveTargetSet_ = false;
        const btRigidBody& rb = *b->body_;
        if (!rb.isActive()) continue;
        const btTransform& com = rb.getCenterOfMassTransform();
        const Quaternion q = ToGlm(com.getRotation());
        poses_.Write(o, ToGlm(com.getOrigin()) - q * b->com_, q);
        poses_.Read(o, b->syncPosition_, b->syncRotation_);
    }
}

void PhysicsWorldBullet::DispatchEvents() {
    impl_->events.Gather(impl_->dispatcher, settings_.contactOffset);
    impl_->events.Dispatch();
}

}  // namespace Engine
