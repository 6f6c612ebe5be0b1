// Sits beside an animator and reports its states entering, updating every frame and exiting, as overridable
// callbacks and as streams; called in the animation phase of the frame, after the animator's pose and events.
#pragma once

#include <string>
#include <vector>

#include "engine/Animation/AnimatorStateInfo.h"
#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Subject.h"

namespace Engine {

class Animator;

class AnimatorStateObserver : public Behaviour {
    TESSERA_TYPE(AnimatorStateObserver);

public:
    enum class Phase { Enter, Update, Exit };
    struct StateEvent {
        Ref<Engine::Animator> animator;
        AnimatorStateInfo info;  // as it was at that moment (an exit carries the time the state had)
        int layer = 0;
    };

    Observable<StateEvent> OnStateEnterAsObservable() const { return enter_.AsObservable(); }
    Observable<StateEvent> OnStateUpdateAsObservable() const { return update_.AsObservable(); }
    Observable<StateEvent> OnStateExitAsObservable() const { return exit_.AsObservable(); }

    // Limits the reports to states with these names (empty: every state).
    const std::vector<std::string>& States() const { return states_; }
    void SetStates(std::vector<std::string> names);
    bool Watches(const AnimatorStateInfo& info) const;

    // Called by the animator: the callback first, then the stream.
    void Notify(Phase phase, const StateEvent& event);

    void OnDestroy() override;

protected:
    virtual void OnStateEnter(const StateEvent&) {}
    virtual void OnStateUpdate(const StateEvent&) {}
    virtual void OnStateExit(const StateEvent&) {}

private:
    std::vector<std::string> states_;
    Subject<StateEvent> enter_, update_, exit_;
};

}  // namespace Engine
