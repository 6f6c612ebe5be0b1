/*
 * Offers an object's collision and trigger callbacks as observables, backed by one
 * ObservableCollisionTrigger component on that object. Making a stream touches nothing;
 * subscribing finds the component, or adds it, and passes the observer on to its matching stream.
 * The component's OnDestroy completes all six streams.
 */
#include "engine/Physics/PhysicsStreams.h"

#include "engine/Core/SceneObject.h"
#include "engine/Physics/ObservableCollisionTrigger.h"

namespace Engine {

void ObservableCollisionTrigger::OnDestroy() {
    collisionEnter_.OnCompleted();
    collisionStay_.OnCompleted();
    collisionExit_.OnCompleted();
    triggerEnter_.OnCompleted();
    triggerStay_.OnCompleted();
    triggerExit_.OnCompleted();
}

namespace {
// Null for an object that is gone or about to go, so a late subscription does not add a component
// to it.
ObservableCollisionTrigger* TriggerOf(SceneObject* object) {
    if (!object || object->IsDestroyRequested()) return nullptr;
    if (auto* t = object->GetComponent<ObservableCollisionTrigger>()) return t;
    return object->AddComponent<ObservableCollisionTrigger>();
}

template <class T>
Observable<T> Stream(SceneObject* object, Observable<T> (ObservableCollisionTrigger::*which)() const) {
    // Held as a Ref because a subscription may come long after this call; the object is looked up
    // again each time.
    Ref<SceneObject> ref = object;
    return Observable<T>([ref, which](ObserverPtr<T> o) {
        auto* t = TriggerOf(ref.Get());
        // Without a component the observer is not called at all, not even to complete.
        return t ? (t->*which)().Subscribe(o) : Subscription::Empty();
    });
}
}  // namespace

Observable<Collision> OnCollisionEnterAsObservable(SceneObject* o) { return Stream(o, &ObservableCollisionTrigger::CollisionEnter); }
Observable<Collision> OnCollisionStayAsObservable(SceneObject* o) { return Stream(o, &ObservableCollisionTrigger::CollisionStay); }
Observable<Collision> OnCollisionExitAsObservable(SceneObject* o) { return Stream(o, &ObservableCollisionTrigger::CollisionExit); }
Observable<Collider*> OnTriggerEnterAsObservable(SceneObject* o) { return Stream(o, &ObservableCollisionTrigger::TriggerEnter); }
Observable<Collider*> OnTriggerStayAsObservable(SceneObject* o) { return Stream(o, &ObservableCollisionTrigger::TriggerStay); }
Observable<Collider*> OnTriggerExitAsObservable(SceneObject* o) { return Stream(o, &ObservableCollisionTrigger::TriggerExit); }

}  // namespace Engine
