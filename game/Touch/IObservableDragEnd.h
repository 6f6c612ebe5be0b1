// A drag component's release stream: one point in the frame of the release that ends a drag.
#pragma once

#include "engine/Math/Math.h"
#include "engine/React/Observable.h"

namespace Tessera::Touch {

class IObservableDragEnd {
public:
    virtual ~IObservableDragEnd() = default;
    virtual Engine::Observable<Engine::Vector3> OnDragEnd() = 0;
};

}  // namespace Tessera::Touch
