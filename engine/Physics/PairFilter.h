// Which pairs of Bullet objects the broadphase may pair. A pair needs a body on at least one side; two
// parts of one body never meet; two solids meet only if one of them is dynamic (triggers also notice
// kinematic and static solids); their layers must collide in the matrix; and the game may ignore a pair of
// colliders.
#pragma once

#include <utility>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Physics/PhysicsWorldKey.h"

class btCollisionObject;

namespace Engine {

class Collider;
struct PhysicsSettings;

class PairFilter {
public:
    PairFilter(PhysicsWorldKey key, const PhysicsSettings& settings) : key_(key), settings_(settings) {}

    bool ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;
    // Bodies, colliders, their layers or flags changed: what is known of each Bullet object is read anew.
    void Forget() { sides_.clear(); }
    // Pairs whose colliders are gone are forgotten on the way.
    void Ignore(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    // The Bullet object the collider collides as: its own, or its body's for a solid part; null while
    // neither is in the world.
    btCollisionObject* OwnerObject(const Collider& c) const;

private:
    // What the filter needs of a Bullet object, read once from its components and then found by the
    // object's place in Bullet's array: the broadphase asks about every overlap it finds, every step.
    struct Side {
        const btCollisionObject* object = nullptr;  // the entry is stale when this is another object
        const RigidBody* body = nullptr;            // the body it moves with, if any
        int layer = 0;
        bool collides = false;  // a body without colliders, or an object of no component, meets nothing
        bool dynamic = false;
        bool trigger = false;
    };
    const Side& SideOf(const btCollisionObject& o) const;
    Side Describe(const btCollisionObject& o) const;

    PhysicsWorldKey key_;
    const PhysicsSettings& settings_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored_;
    mutable std::vector<Side> sides_;  // by the object's world array index
    mutable Side scratch_;             // for an object outside the world's array
};

}  // namespace Engine
