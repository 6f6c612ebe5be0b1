// The side of a pooled holder that its object's own behaviour sees: the parameter it is started with,
// and the call that sends it back to its pool.
#pragma once

#include "engine/React/Observable.h"
#include "game/App/Pooler/Param.h"

namespace Tessera::App::Pooler {

class IHolder {
public:
    virtual ~IHolder() = default;
    virtual Engine::Observable<Param> ActivateObservable() = 0;
    virtual void Finish() = 0;
};

}  // namespace Tessera::App::Pooler
