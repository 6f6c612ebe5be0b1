// A drag component's press stream: one point for each press that starts a drag, in the frame of the press.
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
