// Streams of an object's own events: destroy, enable and disable.
#pragma once

#include "engine/React/Observable.h"

namespace Engine {

class SceneObject;
class Component;

// Emits once when the object is destroyed, then completes; completes at once if it is already gone.
Observable<Unit> OnDestroyAsObservable(SceneObject* object);
// Each time the object becomes active or inactive in the hierarchy (its components' enable and disable).
Observable<Unit> OnEnableAsObservable(SceneObject* object);
Observable<Unit> OnDisableAsObservable(SceneObject* object);

}  // namespace Engine
