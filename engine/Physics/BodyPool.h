// Keeps the Bullet bodies of rigid body components side by side in memory: Bullet walks every body several
// times a step, and bodies scattered among their objects' other allocations cost it a cache miss each time.
#pragma once

#include <memory>

class btRigidBody;

namespace Engine {

class BodyPool {
public:
    struct Release {
        void operator()(btRigidBody* body) const;
    };
    using Handle = std::unique_ptr<btRigidBody, Release>;

    // A body of the given mass, no shape and unit inertia, in the pool's next free slot.
    static Handle Make(float mass);
};

}  // namespace Engine
