// An object a pooler hands out: it is given a parameter to start with and says when it is finished.
#pragma once

#include "engine/React/Observable.h"
#include "engine/React/Unit.h"

namespace Tessera::Utility {

template <class T>
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void Activate(T param) = 0;
    // Emits when the object may go back to its pool.
    virtual Engine::Observable<Engine::Unit> OnFinishStream() = 0;
};

}  // namespace Tessera::Utility
