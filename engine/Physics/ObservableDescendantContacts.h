// Hidden component an ancestor opts in with: it hears the contacts and trigger overlaps of every collider
// below it, which its own callbacks never do (those reach only a collider's object and its body's).
#pragma once

#include "engine/Core/Component.h"
#include "engine/Physics/Collision.h"
#include "engine/React/Subject.h"

namespace Engine {

class ObservableDescendantContacts final : public Component {
public:
    enum class Kind { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

    ObservableDescendantContacts() { ++live; }
    ~ObservableDescendantContacts() override { --live; }
    bool IsBehaviour() const override { return false; }
    void OnDestroy() override;

    // Whether any ancestor of this thread listens, so contact delivery can skip the walk up otherwise.
    static bool AnyListening() { return live > 0; }

    void Emit(Kind kind, const Collision& collision) { Of(kind).OnNext(collision); }
    Observable<Collision> Stream(Kind kind) { return Of(kind).AsObservable(); }

private:
    Subject<Collision>& Of(Kind kind) { return subjects_[static_cast<int>(kind)]; }

    static inline thread_local int live = 0;
    Subject<Collision> subjects_[6];
};

}  // namespace Engine
