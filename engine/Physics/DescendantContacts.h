// Streams of the contacts of every collider below an object. A collider's callbacks reach only its own
// object and its body's, so a rope's root hears nothing of its links unless it asks here. Each event is the
// one the descendant's own side receives: `thisCollider` names the descendant, `collider` the other side.
// Trigger overlaps come as collisions without contact points.
#pragma once

#include "engine/Physics/Collision.h"
#include "engine/React/Observable.h"

namespace Engine {

class SceneObject;

Observable<Collision> OnDescendantCollisionEnterAsObservable(SceneObject* ancestor);
Observable<Collision> OnDescendantCollisionStayAsObservable(SceneObject* ancestor);
Observable<Collision> OnDescendantCollisionExitAsObservable(SceneObject* ancestor);
Observable<Collision> OnDescendantTriggerEnterAsObservable(SceneObject* ancestor);
Observable<Collision> OnDescendantTriggerStayAsObservable(SceneObject* ancestor);
Observable<Collision> OnDescendantTriggerExitAsObservable(SceneObject* ancestor);

}  // namespace Engine
