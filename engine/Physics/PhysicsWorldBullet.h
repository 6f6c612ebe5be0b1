// The Bullet world behind the runtime's physics interface: keeps bodies, colliders and joints in step with
// their scene objects, applies the layer matrix, and turns the step's contacts into events. It holds the
// membership and the pending rebuilds, and the pair filter; the rest is done by its pieces:
// PhysicsSettings (what physics.json sets), CompoundBuilder (a body's shape, centre of mass and inertia),
// JointBuilder (constraint frames), OneWaySolver (one-way joints), BodySync with PoseCache (poses in and
// out around a step), SubstepRunner (the step) and ContactEvents (the events). The state it keeps on
// components is their Binding, reached with a PhysicsWorldKey.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/PhysicsWorld.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Math.h"
#include "engine/Physics/BodySync.h"
#include "engine/Physics/PairFilter.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorldKey.h"
#include "engine/Physics/PoseCache.h"
#include "engine/Physics/SubstepRunner.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btTransform;

namespace Engine {

class Collider;
class Joint;
class RigidBody;
class Runtime;
class SceneObject;

class PhysicsWorldBullet final : public PhysicsWorld {
public:
    explicit PhysicsWorldBullet(Runtime& runtime);
    ~PhysicsWorldBullet() override;

    // The runtime's Bullet world, installed on first use.
    static PhysicsWorldBullet& Of(Runtime& runtime);
    // The runtime's Bullet world if one is installed.
    static PhysicsWorldBullet* Find(Runtime& runtime);

    // User indices of the Bullet objects: a body's, or a collider's own (static or trigger).
    static constexpr int BodyTag = 1;
    static constexpr int ColliderTag = 2;

    void SyncBeforeStep() override;
    void Step(float dt) override;
    void SyncAfterStep() override;
    void DispatchEvents() override;
    void OnLayerChanged(SceneObject& object) override;

    // Applies pending additions, shape rebuilds and joint set-ups; steps and queries call it first.
    void Flush();
    void BuildPendingJoints();

    // Layers and pairs.
    bool LayersCollide(int a, int b) const { return settings_.LayersCollide(a, b); }
    void SetLayersCollide(int a, int b, bool collide);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    bool QueriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }
    Vector3 Gravity() const { return settings_.gravity; }
    void SetGravity(const Vector3& g);
    float JointErp() const { return settings_.jointErp; }
    // Seconds of one Bullet step (the fixed step over its sub-steps).
    float StepSeconds() const;

    btDiscreteDynamicsWorld& Dynamics();
    // The collider behind a Bullet object hit at `childIndex` (a compound child), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

    // Called by the components.
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void MarkPending(RigidBody& body);
    void MarkPending(Collider& collider);
    void MarkPending(Joint& joint);
    // A body's move target or its place in Bullet's world changed outside the sync.
    void BodyChanged() { Changed(); }
    // A joint's connected mass scale changed: a built joint turns one-way or two-way on its frames as built.
    void SwitchConnectedSide(Joint& joint);
    // A body's filter-relevant state (kinematic, layer) changed: its pairs are found anew.
    void Refilter(btCollisionObject& object);
    void RefilterAll();
    // Whether the broadphase should pair the two objects (layer matrix, ignored pairs, bodies).
    bool ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    struct Impl;

    // The state the world keeps on a body, collider or joint.
    template <class T>
    static auto& Bound(T& component) {
        return component.Bound(PhysicsWorldKey());
    }

    // What the sync and the contact gatherer keep between steps is stale: bodies, colliders or flags changed.
    void Changed();
    void PlaceCollider(Collider& c);
    void RebuildBody(RigidBody& b);
    void BuildJoint(Joint& j);
    // The joint's constraint between the bodies on the given frames: to the connected body, the world, or
    // the stand-in of a one-way joint.
    void AttachConstraint(Joint& j, RigidBody& own, RigidBody* other, const btTransform& frameOwn,
                          const btTransform& frameConnected);
    void RemoveConstraint(Joint& j);
    void RemoveOwnObject(Collider& c);
    void AddOwnObject(Collider& c, bool follows);

    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    // As read from physics.json, then changed by gravity, trigger and layer switches.
    PhysicsSettings settings_;
    PairFilter pairs_{PhysicsWorldKey(), settings_};

    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<Collider*> statics_;  // colliders with their own static object, checked for motion
    std::vector<RigidBody*> pendingBodies_;
    std::vector<Collider*> pendingColliders_;
    std::vector<Joint*> pendingJoints_;
    PoseCache poses_;
    BodySync sync_{PhysicsWorldKey(), poses_};
    SubstepRunner stepper_{PhysicsWorldKey()};
};

}  // namespace Engine
