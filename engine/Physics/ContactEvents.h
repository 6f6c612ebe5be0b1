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

private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t lo = 0, hi = 0;
        bool trigger = false;
        bool entered = false;  // both sides have been told of the enter and not yet of the exit
        bool dead = false;
        Collider* a = nullptr;  // the lower id
        Collider* b = nullptr;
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
    void DeliverSide(Collider& self, Collider& other, const Pair& pair, const std::vector<ContactPoint>& points, bool flip,
                     Kind kind);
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
};

}  // namespace Engine
