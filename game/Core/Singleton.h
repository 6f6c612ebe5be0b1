// Base of scene components that exist once per type: the first one found is the instance, and a later
// duplicate removes its own object at creation.
#pragma once

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneLoader.h"

namespace Tessera::Core {

template <class T>
class Singleton : public Engine::Behaviour {
public:
    // The cached instance, or the first active one in the loaded scenes when the cache is empty or gone.
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        instance = Find();
        return instance.Get();
    }

    // Clears the cached instance. Not named Destroy, which would hide Engine::Destroy from subclasses.
    void ClearInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

    void Awake() override { CheckSingleton(); }
    void OnDestroy() override { ClearInstance(); }

protected:
    // The singleton check: false (and the object is on its way out) when another instance exists.
    bool CheckSingleton() {
        T* self = static_cast<T*>(this);
        T* current = Instance();
        // An object built outside the loaded scenes is not found by the search, yet it is the only one.
        if (!current) instance = current = self;
        if (current == self) return true;
        Engine::Destroy(Object());
        return false;
    }

private:
    // Depth-first, active objects only; a duplicate waiting for its end-of-frame destruction is no candidate.
    static T* FirstIn(Engine::SceneObject* o) {
        if (!o->ActiveInHierarchy() || o->IsDestroyRequested()) return nullptr;
        if (T* t = o->GetComponent<T>()) return t;
        for (std::size_t i = 0; i < o->ChildCount(); ++i)
            if (T* t = FirstIn(o->Child(i))) return t;
        return nullptr;
    }

    static T* Find() {
        Engine::Runtime* runtime = Engine::Runtime::Current();
        if (!runtime) return nullptr;
        T* found = nullptr;
        runtime->Scenes().ForEachLoadedRoot([&found](Engine::SceneObject* root) {
            if (found) return;
            found = FirstIn(root);
        });
        return found;
    }

    static inline Engine::Ref<T> instance;
};

}  // namespace Tessera::Core
