// Hidden component that turns its object's collision and trigger callbacks into streams.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Physics/Collision.h"
#include "engine/React/Subject.h"

namespace Engine {

// Each callback pushes its argument into a subject of its own, and the getter of the same name
// returns that subject as an observable. Subscribers therefore get the events through the
// Observable type, while pushing stays with the callbacks.
class ObservableCollisionTrigger final : public Component {
public:
    bool IsBehaviour() const override { return false; }
    void OnCollisionEnter(const Collision& c) override { collisionEnter_.OnNext(c); }
    void OnCollisionStay(const Collision& c) override { collisionStay_.OnNext(c); }
    void OnCollisionExit(const Collision& c) override { collisionExit_.OnNext(c); }
    // The trigger streams carry the collider's address, so a value from here is never null; the
    // pointer does not own the collider.
    void OnTriggerEnter(Collider& c) override { triggerEnter_.OnNext(&c); }
    void OnTriggerStay(Collider& c) override { triggerStay_.OnNext(&c); }
    void OnTriggerExit(Collider& c) override { triggerExit_.OnNext(&c); }
    void OnDestroy() override;

    Observable<Collision> CollisionEnter() const { return collisionEnter_.AsObservable(); }
    Observable<Collision> CollisionStay() const { return collisionStay_.AsObservable(); }
    Observable<Collision> CollisionExit() const { return collisionExit_.AsObservable(); }
    Observable<Collider*> TriggerEnter() const { return triggerEnter_.AsObservable(); }
    Observable<Collider*> TriggerStay() const { return triggerStay_.AsObservable(); }
    Observable<Collider*> TriggerExit() const { return triggerExit_.AsObservable(); }

private:
    // One subject per kind of event, so a subscriber to enters is not called for stays or exits.
    Subject<Collision> collisionEnter_, collisionStay_, collisionExit_;
    Subject<Collider*> triggerEnter_, triggerStay_, triggerExit_;
};

}  // namespace Engine
