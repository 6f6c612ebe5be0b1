// A hot stream that forwards each pushed value to its current subscribers, in subscription order.
#pragma once

#include "engine/React/Observable.h"
#include "engine/React/SubjectCore.h"

namespace Engine {

// Owns the SubjectCore that does the work: pushes go straight to it, and Subscribe registers there
// by way of AsObservable. Subscriptions and observables hold the core weakly, so its life follows
// the Subject.
template <class T>
class Subject {
public:
    Subject() : core_(std::make_shared<Detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { core_->OnNext(value); }
    void OnCompleted() { core_->OnCompleted(); }
    bool HasObservers() const { return core_->HasObservers(); }

    Observable<T> AsObservable() const {
        // With the subject gone, subscribing yields an empty subscription, with neither a value
        // nor a completion.
        std::weak_ptr<Detail::SubjectCore<T>> weak = core_;
        return Observable<T>([weak](ObserverPtr<T> o) {
            if (auto core = weak.lock()) return core->Subscribe(std::move(o));
            return Subscription::Empty();
        });
    }

    template <class F>
    Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(std::forward<F>(onNext), std::move(onCompleted));
    }

private:
    std::shared_ptr<Detail::SubjectCore<T>> core_;
};

}  // namespace Engine
