/*
 * Builds six contact streams over one relay component that sits on the ancestor. Nothing is looked
 * up or added until someone subscribes; then the relay is found or created and the observer joins
 * the relay's stream for the wanted kind. The streams complete when the relay is destroyed.
 */
#include "engine/Physics/DescendantContacts.h"

#include "engine/Core/SceneObject.h"
#include "engine/Physics/ObservableDescendantContacts.h"

namespace Engine {

void ObservableDescendantContacts::OnDestroy() {
    for (auto& s : subjects_) s.OnCompleted();
}

namespace {
using Kind = ObservableDescendantContacts::Kind;

// The lambda may run long after this call, so it holds a Ref and checks it again at each
// subscription.
Observable<Collision> Stream(SceneObject* ancestor, Kind kind) {
    Ref<SceneObject> ref = ancestor;
    return Observable<Collision>([ref, kind](ObserverPtr<Collision> o) {
        SceneObject* a = ref.Get();
        // With the ancestor gone or going, no relay is added and the observer is not called.
        if (!a || a->IsDestroyRequested()) return Subscription::Empty();
        auto* relay = a->GetComponent<ObservableDescendantContacts>();
        if (!relay) relay = a->AddComponent<ObservableDescendantContacts>();
        return relay->Stream(kind).Subscribe(o);
    });
}
}  // namespace

Observable<Collision> OnDescendantCollisionEnterAsObservable(SceneObject* a) { return Stream(a, Kind::CollisionEnter); }
Observable<Collision> OnDescendantCollisionStayAsObservable(SceneObject* a) { return Stream(a, Kind::CollisionStay); }
Observable<Collision> OnDescendantCollisionExitAsObservable(SceneObject* a) { return Stream(a, Kind::CollisionExit); }
Observable<Collision> OnDescendantTriggerEnterAsObservable(SceneObject* a) { return Stream(a, Kind::TriggerEnter); }
Observable<Collision> OnDescendantTriggerStayAsObservable(SceneObject* a) { return Stream(a, Kind::TriggerStay); }
Observable<Collision> OnDescendantTriggerExitAsObservable(SceneObject* a) { return Stream(a, Kind::TriggerExit); }

}  // namespace Engine
