// FIFO pool of idle component instances: rented ones are activated, returned ones deactivated.
#pragma once

#include <deque>
#include <functional>

#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

template <class T>
class ObjectPool {
public:
    virtual ~ObjectPool() = default;

    // An idle instance (the oldest returned one) or a new one.
    T* Rent() {
        while (!idle_.empty()) {
            Ref<T> r = idle_.front();
            idle_.pop_front();
            if (T* t = r.Get()) {
                OnBeforeRent(t);
                return t;
            }
        }
        T* t = CreateInstance();
        OnBeforeRent(t);
        return t;
    }

    void Return(T* instance) {
        if (!instance) return;
        OnBeforeReturn(instance);
        idle_.push_back(instance);
    }

    // Fills the pool up to `count` idle instances at once.
    void Preload(int count) {
        while (static_cast<int>(idle_.size()) < count) {
            T* t = CreateInstance();
            OnBeforeReturn(t);
            idle_.push_back(t);
        }
    }

    int Count() const { return static_cast<int>(idle_.size()); }

    // Destroys every idle instance.
    void Clear() {
        while (!idle_.empty()) {
            if (T* t = idle_.front().Get()) OnClear(t);
            idle_.pop_front();
        }
    }
    void Dispose() { Clear(); }

protected:
    virtual T* CreateInstance() = 0;
    virtual void OnBeforeRent(T* instance) { instance->Object()->SetActive(true); }
    virtual void OnBeforeReturn(T* instance) { instance->Object()->SetActive(false); }
    virtual void OnClear(T* instance) { Runtime::Require().Destroy(instance->Object()); }

private:
    std::deque<Ref<T>> idle_;
};

}  // namespace Engine
