// Hidden component that turns its object's enable, disable and destroy calls into streams.
#pragma once

#include "engine/Core/Component.h"
#include "engine/React/Subject.h"

namespace Engine {

// Enabled() and enabled_ hide the base members of the same name: called through this type,
// Enabled() returns a stream, while the component's on/off flag is read through Component.
class ObservableLifecycleTrigger final : public Component {
public:
    void OnEnable() override { enabled_.OnNext({}); }
    void OnDisable() override { disabled_.OnNext({}); }
    void OnDestroy() override {
        destroyed_.OnNext({});
        // Subscribers get the destroy value before any completion; afterwards all three streams
        // are ended.
        destroyed_.OnCompleted();
        enabled_.OnCompleted();
        disabled_.OnCompleted();
    }
    Observable<Unit> Destroyed() const { return destroyed_.AsObservable(); }
    Observable<Unit> Enabled() const { return enabled_.AsObservable(); }
    Observable<Unit> Disabled() const { return disabled_.AsObservable(); }

private:
    Subject<Unit> enabled_, disabled_, destroyed_;
};

}  // namespace Engine
