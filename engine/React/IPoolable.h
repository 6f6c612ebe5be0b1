// A component of a pooled object that makes the object start afresh each time it leaves its pool.
#pragma once

namespace Engine {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    // The object has just been activated on its way out of the pool: reset what the last use left.
    virtual void OnRent() = 0;
    // The object is still active, about to be deactivated on its way back.
    virtual void OnReturn() = 0;
};

}  // namespace Engine
