/*
 * Builds lazy streams over a trigger component: each keeps a Ref to the object, and only
 * subscribing resolves it and finds or adds the trigger that emits the events.
 */
#include "engine/Core/ObjectStreams.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/ObservableLifecycleTrigger.h"

namespace Engine {

namespace {
ObservableLifecycleTrigger* TriggerOf(SceneObject* object) {
    // An object marked for destruction counts as gone, so no trigger is added to it and
    // OnDestroyAsObservable() emits at once.
    if (!object || object->IsDestroyRequested()) return nullptr;
    if (auto* t = object->GetComponent<ObservableLifecycleTrigger>()) return t;
    return object->AddComponent<ObservableLifecycleTrigger>();
}
}  // namespace

Observable<Unit> OnDestroyAsObservable(SceneObject* object) {
    Ref<SceneObject> ref = object;
    return Observable<Unit>([ref](ObserverPtr<Unit> o) {
        auto* t = TriggerOf(ref.Get());
        if (!t) {
            o->Next({});
            o->Completed();
            return Subscription::Empty();
        }
        return t->Destroyed().Subscribe(o);
    });
}

Observable<Unit> OnEnableAsObservable(SceneObject* object) {
    Ref<SceneObject> ref = object;
    return Observable<Unit>([ref](ObserverPtr<Unit> o) {
        auto* t = TriggerOf(ref.Get());
        // With the object gone, the observer gets neither a value nor a completion, unlike with
        // the destroy stream.
        return t ? t->Enabled().Subscribe(o) : Subscription::Empty();
    });
}

Observable<Unit> OnDisableAsObservable(SceneObject* object) {
    Ref<SceneObject> ref = object;
    return Observable<Unit>([ref](ObserverPtr<Unit> o) {
        auto* t = TriggerOf(ref.Get());
        return t ? t->Disabled().Subscribe(o) : Subscription::Empty();
    });
}

}  // namespace Engine
