// Base of the kit's pooled objects: the finish stream that sends an object back to its pool, fired for
// every active object when a stage resets.
#pragma once

#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Subject.h"
#include "engine/React/Unit.h"
#include "game/App/Manager/GameController.h"
#include "game/Utility/IPoolObject.h"

namespace Tessera::App::Pooler {

template <class T>
class ObjectBase : public Engine::Behaviour, public Utility::IPoolObject<T> {
public:
    void Activate(T param) override = 0;

    Engine::Observable<Engine::Unit> OnFinishStream() override { return FinishSubject().AsObservable(); }

    void Start() override {
        Manager::GameController* gc = Manager::GameController::Instance();
        if (!gc) return;
        Engine::Ref<ObjectBase> me = this;
        gc->OnStatusObservable()
            .Where([](Manager::GameStatus s) { return s == Manager::GameStatus::Reset; })
            .Subscribe([me](Manager::GameStatus) {
                if (me) me->EmitFinish();
            })
            .AddTo(Object());
    }

protected:
    // Only when someone listens: an object nobody pooled has no stream to fire.
    void EmitFinish() {
        if (_FinishStream) _FinishStream->OnNext(Engine::Unit{});
    }

    std::unique_ptr<Engine::Subject<Engine::Unit>> _FinishStream;
    bool _IsActive = false;

private:
    Engine::Subject<Engine::Unit>& FinishSubject() {
        if (!_FinishStream) _FinishStream = std::make_unique<Engine::Subject<Engine::Unit>>();
        return *_FinishStream;
    }
};

}  // namespace Tessera::App::Pooler
