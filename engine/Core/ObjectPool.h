// FIFO pool of idle component instances: rented ones are activated, returned ones deactivated. Instances
// are copies of a template, or whatever a subclass's CreateInstance makes.
#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Instantiate.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/IPoolable.h"

namespace Engine {

template <class T>
class ObjectPool {
public:
    // For subclasses that make their own instances.
    ObjectPool() = default;
    // Copies of `prototype`'s tree (a template asset's root, or any object) go under `parent`, or to the
    // root of the active scene; the pooled component is the T on the copy's root.
    explicit ObjectPool(const SceneObject* prototype, SceneObject* parent = nullptr) : prototype_(prototype), parent_(parent) {
        if (!prototype) throw std::logic_error("a pool needs a template");
        if (!prototype->GetComponent<T>())
            throw std::logic_error("pool template '" + prototype->Name() + "' has no component of the pooled type on its root");
    }
    explicit ObjectPool(const T* prototype, SceneObject* parent = nullptr)
        : ObjectPool(prototype ? prototype->Object() : nullptr, parent) {}
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The oldest returned instance still alive, or a new one; activated, then its IPoolable hooks told.
    T* Rent() {
        T* t = nullptr;
        while (!t && !idle_.empty()) {
            t = idle_.front().Get();
            idle_.pop_front();
            if (t && t->Object()->IsDestroyRequested()) t = nullptr;
        }
        if (!t) t = CreateInstance();
        OnBeforeRent(t);
        Tell(t, &IPoolable::OnRent);
        return t;
    }

    // Hooks told while still active, then deactivated and queued; an instance already idle stays queued once.
    void Return(T* instance) {
        if (!instance || std::find(idle_.begin(), idle_.end(), Ref<T>(instance)) != idle_.end()) return;
        Tell(instance, &IPoolable::OnReturn);
        OnBeforeReturn(instance);
        idle_.push_back(instance);
    }

    // Fills the pool up to `count` idle instances at once. They were never rented, so no hook hears of it.
    void Preload(int count) {
        while (static_cast<int>(idle_.size()) < count) {
            T* t = CreateInstance();
            OnBeforeReturn(t);
            idle_.push_back(t);
        }
    }

    int Count() const { return static_cast<int>(std::count_if(idle_.begin(), idle_.end(), [](const Ref<T>& r) { return bool(r); })); }

    // Destroys every idle instance; rented ones are their holders' to return or destroy.
    void Clear() {
        while (!idle_.empty()) {
            if (T* t = idle_.front().Get()) OnClear(t);
            idle_.pop_front();
        }
    }
    void Dispose() { Clear(); }

protected:
    virtual T* CreateInstance() {
        const SceneObject* prototype = prototype_.Get();
        if (!prototype) throw std::logic_error("the pool's template is gone");
        SceneObject* copy = Instantiate(prototype, parent_.Get());
        return copy->GetComponent<T>();
    }
    virtual void OnBeforeRent(T* instance) { instance->Object()->SetActive(true); }
    virtual void OnBeforeReturn(T* instance) { instance->Object()->SetActive(false); }
    virtual void OnClear(T* instance) { Runtime::Require().Destroy(instance->Object()); }

private:
    // Every hook on the instance's object and below it, inactive ones too; a hook may destroy another.
    static void Tell(T* instance, void (IPoolable::*hook)()) {
        std::vector<Ref<IPoolable>> targets;
        for (IPoolable* p : instance->Object()->template GetComponentsInChildren<IPoolable>(true)) targets.emplace_back(p);
        for (const Ref<IPoolable>& r : targets)
            if (IPoolable* p = r.Get()) (p->*hook)();
    }

    Ref<const SceneObject> prototype_;
    Ref<SceneObject> parent_;
    std::deque<Ref<T>> idle_;
};

}  // namespace Engine
