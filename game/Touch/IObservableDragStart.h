// What a drag component offers: the world (or screen) points of the primary pointer, one stream each for
// the press that starts a drag, the held frames and the release.
#pragma once

#include "engine/Math/Math.h"
#include "engine/React/Observable.h"

namespace Tessera::Touch {

class IObservableDragStart {
public:
    virtual ~IObservableDragStart() = default;
    virtual Engine::Observable<Engine::Vector3> OnDragStart() = 0;
};

}  // namespace Tessera::Touch
