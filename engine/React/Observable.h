// A cold, composable stream: subscribing runs the chain; operators build new streams on top of a source.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/React/Observer.h"
#include "engine/React/Scheduling.h"
#include "engine/React/Subscription.h"
#include "engine/React/Unit.h"

namespace Engine {

// A stream is only a function that connects an observer and returns the handle to disconnect it.
// Operators copy their source into a new such function, so a chain does not depend on the objects
// it was built from. Values and completion travel down through observers, while disposal travels
// up through subscriptions. State made inside the function belongs to one subscriber; two
// subscribers to the same Take each get their own count.
template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Subscription(ObserverPtr<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

    Subscription Subscribe(ObserverPtr<T> observer) const {
        // A default-constructed stream has no function: its observer receives neither a value nor
        // a completion.
        if (!subscribe_) return Subscription::Empty();
        return subscribe_(std::move(observer));
    }

    template <class F>
    Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}) const {
        auto observer = std::make_shared<Observer<T>>();
        // A callback may take the value or nothing at all; one without parameters is wrapped so
        // that the observer always holds a function of one value.
        if constexpr (std::is_invocable_v<F, const T&>)
            observer->onNext = std::forward<F>(onNext);
        else
            observer->onNext = [f = std::forward<F>(onNext)](const T&) mutable { f(); };
        observer->onCompleted = std::move(onCompleted);
        return Subscribe(ObserverPtr<T>(std::move(observer)));
    }

    template <class P>
    Observable<T> Where(P predicate) const {
        auto src = *this;
        return Observable<T>([src, predicate](ObserverPtr<T> down) {
            return src.Subscribe(Make(
                [down, predicate](const T& v) {
                    if (predicate(v)) down->Next(v);
                },
                down));
        });
    }

    template <class F>
    auto Select(F selector) const {
        using R = std::decay_t<std::invoke_result_t<F, const T&>>;
        // The observer is built by hand because Make forwards to a downstream of the same type T,
        // whereas this one expects R. R is decayed, so a selector returning a reference still
        // gives a stream of values.
        auto src = *this;
        return Observable<R>([src, selector](ObserverPtr<R> down) {
            auto up = std::make_shared<Observer<T>>();
            up->onNext = [down, selector](const T& v) { down->Next(selector(v)); };
            up->onCompleted = [down] { down->Completed(); };
            return src.Subscribe(ObserverPtr<T>(std::move(up)));
        });
    }

    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    // Passes the first `count` values, then completes and lets go of the source.
    Observable<T> Take(int count) const {
        auto src = *this;
        return Observable<T>([src, count](ObserverPtr<T> down) {
            // Nothing is wanted, so the stream completes at once and the source is never
            // subscribed.
            if (count <= 0) {
                down->Completed();
                return Subscription::Empty();
            }
            struct State {
                int left;
                bool done = false;
                Subscription upstream;
            };
            auto st = std::make_shared<State>(State{count});
            // The handle looks up `upstream` when it is disposed, not now, so it can be made
            // before the source is connected.
            Subscription result([st] { st->upstream.Dispose(); });
            st->upstream = src.Subscribe(Make(
                [st, down](const T& v) {
                    // Drops what a source still sends after the last wanted value, for instance
                    // from a loop that is already running.
                    if (st->done) return;
                    down->Next(v);
                    if (--st->left == 0) {
                        st->done = true;
                        down->Completed();
                        st->upstream.Dispose();
                    }
                },
                down));
            // A source may emit during Subscribe, before `upstream` is assigned, and the Dispose
            // in the callback then reaches only the empty handle. With Take(2) on a source that
            // sends 1, 2, 3 straight away, 2 completes the stream, 3 is dropped, and the real
            // handle is released here.
            if (st->done) st->upstream.Dispose();
            return result;
        });
    }
    Observable<T> First() const { return Take(1); }
    template <class P>
    Observable<T> First(P predicate) const {
        return Where(std::move(predicate)).Take(1);
    }

    Observable<T> Skip(int count) const {
        auto src = *this;
        return Observable<T>([src, count](ObserverPtr<T> down) {
            auto seen = std::make_shared<int>(0);
            return src.Subscribe(Make(
                [seen, count, down](const T& v) {
                    // Skip(2) on a, b, c compares 0 and 1 with 2 and drops them, then passes c. A
                    // count of zero or less passes everything.
                    if ((*seen)++ >= count) down->Next(v);
                },
                down));
        });
    }

    Observable<T> DistinctUntilChanged() const {
        auto src = *this;
        return Observable<T>([src](ObserverPtr<T> down) {
            auto last = std::make_shared<std::optional<T>>();
            return src.Subscribe(Make(
                [last, down](const T& v) {
                    // Only neighbours are compared, so 1, 1, 2, 1 becomes 1, 2, 1. The first value
                    // passes because `last` is still empty.
                    if (*last && **last == v) return;
                    *last = v;
                    down->Next(v);
                },
                down));
        });
    }

    // Shifts every value (and the completion) by `seconds` of game time.
    Observable<T> Delay(double seconds) const {
        return Shift([seconds](std::function<void()> fn) { return Scheduling::AfterSeconds(seconds, std::move(fn)); });
    }
    // Shifts every value (and the completion) to the update phase `frames` frames later.
    Observable<T> DelayFrame(int frames) const {
        return Shift([frames](std::function<void()> fn) { return Scheduling::AfterFrames(frames, std::move(fn)); });
    }

    // Passes a value, then drops every value for `seconds` of unscaled time.
    Observable<T> ThrottleFirst(double seconds) const {
        auto src = *this;
        return Observable<T>([src, seconds](ObserverPtr<T> down) {
            auto last = std::make_shared<std::optional<double>>();
            return src.Subscribe(Make(
                [last, seconds, down](const T& v) {
                    const double now = Scheduling::UnscaledNow();
                    // Dropped values do not extend the wait, as `last` changes only when a value
                    // passes. With 1 second and values at 0, 0.6 and 1.1, the first and third
                    // pass.
                    if (*last && now - **last < seconds) return;
                    *last = now;
                    down->Next(v);
                },
                down));
        });
    }

    // Passes values until `other` emits its first value, then completes.
    template <class U>
    Observable<T> TakeUntil(Observable<U> other) const {
        auto src = *this;
        return Observable<T>([src, other](ObserverPtr<T> down) {
            struct State {
                bool done = false;
                Subscription trigger, upstream;
            };
            auto st = std::make_shared<State>();
            auto finish = [st, down] {
                if (st->done) return;
                // Set before anything is called, so that a callback leading back here cannot
                // complete the stream twice.
                st->done = true;
                down->Completed();
                st->trigger.Dispose();
                st->upstream.Dispose();
            };
            // The trigger is connected before the source, so a trigger that fires while
            // subscribing ends the stream without running the source. Its handle was not yet
            // stored when `finish` ran, hence the second Dispose below.
            st->trigger = other.Subscribe([finish](const U&) { finish(); });
            if (st->done) {
                st->trigger.Dispose();
                return Subscription::Empty();
            }
            st->upstream = src.Subscribe(Make(
                [st, down](const T& v) {
                    if (!st->done) down->Next(v);
                },
                [st, down] {
                    if (st->done) return;
                    st->done = true;
                    st->trigger.Dispose();
                    down->Completed();
                }));
            // Covers a stream that ended while the source was still subscribing, before its handle
            // was stored.
            if (st->done) st->upstream.Dispose();
            return Subscription([st] {
                // Disposing marks the stream done without a completion; values that still arrive
                // are dropped.
                st->done = true;
                st->trigger.Dispose();
                st->upstream.Dispose();
            });
        });
    }

    // Runs `action` for every value before passing it on.
    template <class F>
    Observable<T> Do(F action) const {
        auto src = *this;
        return Observable<T>([src, action](ObserverPtr<T> down) {
            return src.Subscribe(Make(
                [action, down](const T& v) {
                    // If the action throws, the value is not passed on.
                    action(v);
                    down->Next(v);
                },
                down));
        });
    }

private:
    // For operators that change only the values: completion goes straight down.
    template <class F>
    static ObserverPtr<T> Make(F onNext, const ObserverPtr<T>& down) {
        auto o = std::make_shared<Observer<T>>();
        o->onNext = std::move(onNext);
        o->onCompleted = [down] { down->Completed(); };
        return o;
    }
    // For operators that must do something of their own on completion, such as delaying it.
    template <class F, class C>
    static ObserverPtr<T> Make(F onNext, C onCompleted) {
        auto o = std::make_shared<Observer<T>>();
        o->onNext = std::move(onNext);
        o->onCompleted = std::move(onCompleted);
        return o;
    }

    // `schedule` takes a function, arranges for it to run later and returns the handle that
    // cancels it. Each value is copied into its function, since the reference may not outlast the
    // call.
    template <class Schedule>
    Observable<T> Shift(Schedule schedule) const {
        auto src = *this;
        return Observable<T>([src, schedule](ObserverPtr<T> down) {
            // Disposing the chain cancels every value still waiting. Each waiting value keeps the bag alive
            // itself: a finished source lets go of its observer, and nobody need hold the handle.
            auto pending = std::make_shared<CompositeSubscription>();
            Subscription upstream = src.Subscribe(Make(
                [pending, schedule, down](const T& v) { pending->Add(schedule([pending, down, v] { down->Next(v); })); },
                [pending, schedule, down] { pending->Add(schedule([pending, down] { down->Completed(); })); }));
            return Subscription([pending, upstream] {
                // The source is cut off first, so that it adds nothing more to the bag while the
                // waiting calls are cancelled.
                upstream.Dispose();
                pending->Dispose();
            });
        });
    }

    SubscribeFn subscribe_;
};

}  // namespace Engine
