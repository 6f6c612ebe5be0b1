// A scene component that preloads copies of its template and hands them out with an activation
// parameter, taking each back once it reports that it has finished.
#pragma once

#include <functional>
#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "game/Utility/IPoolObject.h"
#include "game/Utility/Pool.h"

namespace Tessera::Utility {

template <class T1, class T2>
class Pooler : public Engine::Behaviour {
public:
    using SettingDelegate = std::function<T2(T1*)>;

    virtual Engine::SceneObject* GetTemplate() = 0;

    void Awake() override {
        Engine::SceneObject* t = GetTemplate();
        if (!t) return;
        _Pool = std::make_unique<Pool<T1>>(&GetTransform(), t);
        _Pool->Preload(_PoolNum);
    }

    void OnDestroy() override {
        if (_Pool) _Pool->Dispose();
        _Pool.reset();
    }

    // A rented object, started with what `act` makes for it; null without a template.
    T1* Activate(const SettingDelegate& act) {
        if (!_Pool) return nullptr;
        T1* instance = _Pool->Rent();
        if (auto* poolObject = instance->Object()->template GetComponent<IPoolObject<T2>>()) {
            Engine::Ref<Pooler> me = this;
            Engine::Ref<T1> handle = instance;
            // Only the first finish of this rent returns it: a second one may come while it is in use again.
            poolObject->OnFinishStream()
                .First()
                .Subscribe([me, handle](Engine::Unit) {
                    T1* obj = handle.Get();
                    if (!me || !obj || !me->_Pool) return;
                    obj->Object()->SetParent(me->Object(), true);
                    me->_Pool->Return(obj);
                })
                .AddTo(Object());
            poolObject->Activate(act ? act(instance) : T2{});
        }
        return instance;
    }

    int IdleCount() const { return _Pool ? _Pool->Count() : 0; }

protected:
    int _PoolNum = 10;
    std::unique_ptr<Pool<T1>> _Pool;
};

}  // namespace Tessera::Utility
