/*
 * Passes an animator's state reports on, first to a virtual hook and then to the matching stream,
 * once the name filter lets them through.
 */
#include "engine/Animation/AnimatorStateObserver.h"

#include <algorithm>

#include "engine/Assets/TypeBuilder.h"

namespace Engine {

void AnimatorStateObserver::Reflect(TypeBuilder<AnimatorStateObserver>& b) {
    b.Field("states", &AnimatorStateObserver::states_);
}
TESSERA_CONTENT_NAME(AnimatorStateObserver, "Engine.AnimatorStateObserver");

void AnimatorStateObserver::SetStates(std::vector<std::string> names) { states_ = std::move(names); }

// An empty list watches everything; otherwise a name matches either the state's own name or its
// Layer.State path, and info that is not valid matches nothing.
bool AnimatorStateObserver::Watches(const AnimatorStateInfo& info) const {
    return states_.empty() ||
           std::any_of(states_.begin(), states_.end(), [&](const std::string& name) { return info.IsName(name); });
}

void AnimatorStateObserver::Notify(Phase phase, const StateEvent& event) {
    if (!Watches(event.info)) return;
    switch (phase) {
        case Phase::Enter:
            OnStateEnter(event);
            enter_.OnNext(event);
            break;
        case Phase::Update:
            OnStateUpdate(event);
            update_.OnNext(event);
            break;
        case Phase::Exit:
            OnStateExit(event);
            exit_.OnNext(event);
            break;
    }
}

// Overrides must call this one, or the streams never complete.
void AnimatorStateObserver::OnDestroy() {
    enter_.OnCompleted();
    update_.OnCompleted();
    exit_.OnCompleted();
}

}  // namespace Engine
