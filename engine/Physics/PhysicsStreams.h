// Streams of an object's contacts and trigger overlaps, as its components' physics callbacks see them.
#pragma once

#include "engine/Physics/Collision.h"
#include "engine/React/Observable.h"

namespace Engine {

class Collider;
class SceneObject;

Observable<Collision> OnCollisionEnterAsObservable(SceneObject* object);
Observable<Collision> OnCollisionStayAsObservable(SceneObject* object);
Observable<Collision> OnCollisionExitAsObservable(SceneObject* object);
Observable<Collider*> OnTriggerEnterAsObservable(SceneObject* object);
Observable<Collider*> OnTriggerStayAsObservable(SceneObject* object);
Observable<Collider*> OnTriggerExitAsObservable(SceneObject* object);

}  // namespace Engine
