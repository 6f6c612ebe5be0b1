// A drag component's move stream: one point for each frame the pointer is held, from the frame after the
// press to the frame before the release.
#pragma once

#include "engine/Math/Math.h"
#include "engine/React/Observable.h"

namespace Tessera::Touch {

class IObservableDrag {
public:
    virtual ~IObservableDrag() = default;
    virtual Engine::Observable<Engine::Vector3> OnDrag() = 0;
};

}  // namespace Tessera::Touch
