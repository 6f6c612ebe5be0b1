// A value that streams: a new subscriber gets the current value at once, then each different value set.
#pragma once

#include "engine/React/Observable.h"
#include "engine/React/SubjectCore.h"

namespace Engine {

template <class T>
class ReactiveValue {
public:
    ReactiveValue() : state_(std::make_shared<State>()) {}
    explicit ReactiveValue(T initial) : state_(std::make_shared<State>()) { state_->value = std::move(initial); }
    ReactiveValue(const ReactiveValue&) = delete;
    ReactiveValue& operator=(const ReactiveValue&) = delete;

    const T& Value() const { return state_->value; }
    void SetValue(const T& v) {
        if (state_->value == v) return;
        SetValueAndForceNotify(v);
    }
    void SetValueAndForceNotify(const T& v) {
        // A copy: a subscriber may set a newer value while this one is still being delivered.
        const T value = v;
        state_->value = value;
        state_->core->OnNext(value);
    }
    // Sets without telling anyone (for loading state before subscribers exist).
    void SetValueSilently(const T& v) { state_->value = v; }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](ObserverPtr<T> o) {
            auto st = weak.lock();
            if (!st) return Subscription::Empty();
            const T current = st->value;
            auto sub = st->core->Subscribe(o);
            o->Next(current);
            return sub;
        });
    }

    template <class F>
    Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(std::forward<F>(onNext), std::move(onCompleted));
    }

private:
    struct State {
        T value{};
        std::shared_ptr<Detail::SubjectCore<T>> core = std::make_shared<Detail::SubjectCore<T>>();
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
