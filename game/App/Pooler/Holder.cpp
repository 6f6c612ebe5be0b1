/*
 * Hands activation parameters to subscribers over a stream that is created when first requested.
 */
#include "game/App/Pooler/Holder.h"

#include "engine/Assets/TypeBuilder.h"

namespace Tessera::App::Pooler {

TESSERA_REGISTER(Holder);
TESSERA_CONTENT_NAME(Holder, "App.Pooler.Holder");

// An activation before the first call of ActivateObservable is lost, not queued.
void Holder::Activate(Param param) {
    if (_ActivateStream) _ActivateStream->OnNext(param);
}

Engine::Observable<Param> Holder::ActivateObservable() {
    if (!_ActivateStream) _ActivateStream = std::make_unique<Engine::Subject<Param>>();
    return _ActivateStream->AsObservable();
}

void Holder::Finish() { EmitFinish(); }

}  // namespace Tessera::App::Pooler
