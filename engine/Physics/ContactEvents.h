// Turns the step's contact manifolds into enter, stay and exit events per collider pair, ordered by the
// pair's creation ids, and delivers them to both participants: each collider's object, its body's object,
// and the ancestors that asked for their descendants' contacts (DescendantContacts.h).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Physics/Collision.h"

class btCollisionDispatcher;
class btCollisionObject;

namespace Engine {

class Collider;
class Component;
class SceneObject;

class ContactEvents {
public:
    // Collects the touching pairs of the step just taken; solid pairs count within `contactOffset`.
    void Gather(btCollisionDispatcher& dispatcher, float contactOffset);
    void Dispatch();
    // The collider leaves the world: its pairs end now, with their exits.
    void DropCollider(const Collider& collider);
    // Bodies, colliders or their flags changed: what is known of each Bullet object is read anew.
    void ForgetSides() { sides_.clear(); }
    // The surface a point of the object touches with: its collider's material (PhysicsWorldBullet::ColliderOf),
    // kept with what is known of the object when it carries one collider.
    struct Surface {
        float friction = 0, bounciness = 0;
    };
    Surface SurfaceAt(const btCollisionObject* object, int childIndex);
    static Surface SurfaceOf(const Collider* collider);

private:
    // What a manifold's object stands for when it carries one collider, read once and then found by the
    // object's place in Bullet's array: the components themselves lie far apart and each read would miss.
    // Who may hear the sole collider's callbacks (the union of Component::MayHear over its object and its
    // body's object) is kept with it, valid while SceneObject::ListenerStamp() stands at `hearsStamp`: most
    // sides of most pairs have no listener, and finding that out reads every component on both objects.
    struct Side {
        const btCollisionObject* object = nullptr;
        Collider* sole = nullptr;  // null when the collider varies with the point
        std::uint64_t id = 0;
        bool trigger = false;
        std::uint8_t hears = 0;
        std::uint64_t hearsStamp = 0;  // 0: not known
        Surface surface;
        std::uint64_t surfaceStamp = 0;  // PhysicMaterial::Stamp() when `surface` was read; 0: not known
    };
    static Side Describe(const btCollisionObject* object);
    // The object's entry, brought up to date with the object; null when the object is in no world.
    Side* EntryOf(const btCollisionObject* object);
    Side SideOf(const btCollisionObject* object);
    // The entry at `side` when it describes `collider` and what may hear it is still known.
    Side* HearingOf(int side, const Collider& collider);
    // Whether delivering the call to `collider` could reach anyone, as far as the entry at `side` tells.
    bool MayHear(int side, const Collider& collider, std::uint8_t call);
    // A delivery found that no component hears the call: the entry stops expecting one.
    void NobodyHears(int side, const Collider& collider, std::uint8_t call);

    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t lo = 0, hi = 0;
        bool trigger = false;
        bool entered = false;  // both sides have been told of the enter and not yet of the exit
        bool dead = false;
        Collider* a = nullptr;  // the lower id
        Collider* b = nullptr;
        int sideA = -1, sideB = -1;  // their entries in `sides_`, if any
        int first = 0, count = 0;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi != o.hi ? hi < o.hi : trigger < o.trigger; }
    };
    // Consecutive staged points of one pair, in the order they were found.
    struct Run {
        Pair key;
        std::uint32_t seq = 0;
        std::uint32_t first = 0, count = 0;
    };
    struct Event {
        Kind kind;
        bool previous;
        std::size_t index;
    };

    void Deliver(Pair& pair, const std::vector<ContactPoint>& points, Kind kind);
    void DeliverSide(Collider& self, Collider& other, int side, const Pair& pair, const std::vector<ContactPoint>& points,
                     bool flip, Kind kind);
    void Send(SceneObject* receiver, Kind kind, bool trigger, const Collision& collision, Collider& other);
    // The same event to every ancestor of `own` that listens to its descendants' contacts.
    void Relay(SceneObject* own, Kind kind, bool trigger, const Collision& collision);

    std::vector<Pair> previous_, current_;
    std::vector<ContactPoint> previousPoints_, currentPoints_;
    std::vector<Run> runs_;
    std::vector<ContactPoint> staged_;  // seen from the run's `a`
    std::vector<Event> events_;
    // One snapshot of receiving components per nesting level (callbacks may end pairs re-entrantly).
    std::deque<std::vector<Ref<Component>>> receivers_;
    std::size_t depth_ = 0;
    std::vector<Side> sides_;  // by the object's world array index; an entry for another object is stale
};

}  // namespace Engine
