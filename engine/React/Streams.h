// Stream sources on the frame loop: per-frame and physics-step ticks, timers, value watchers, and Merge.
#pragma once

#include <functional>
#include <optional>

#include "engine/React/Observable.h"

namespace Engine {

// Tick streams; each value is the frame count.
Observable<long> EveryUpdate();
Observable<long> EveryFixedUpdate();
Observable<long> EveryLateUpdate();

// One value after `seconds` of game time, then completes.
Observable<long> Timer(double seconds);
// After `dueSeconds`, then every `periodSeconds` of game time: 0, 1, 2...
Observable<long> Timer(double dueSeconds, double periodSeconds);
Observable<long> Interval(double periodSeconds);
// One value in the update phase `frames` frames from now, then completes.
Observable<long> TimerFrame(int frames);

namespace Detail {
Subscription WatchEveryUpdate(std::function<void()> check);
}

// The getter's value now, then every update phase in which it differs from the last one seen.
template <class T>
Observable<T> EveryValueChanged(std::function<T()> getter) {
    return Observable<T>([getter](ObserverPtr<T> o) {
        auto last = std::make_shared<T>(getter());
        o->Next(*last);
        return Detail::WatchEveryUpdate([getter, last, o] {
            T now = getter();
            if (now == *last) return;
            *last = now;
            o->Next(now);
        });
    });
}

// Values of all sources as they come; completes when every source has completed.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources](ObserverPtr<T> o) {
        auto left = std::make_shared<std::size_t>(sources.size());
        Subscription all = Subscription::Empty();
        if (sources.empty()) o->Completed();
        for (auto& s : sources) {
            auto up = std::make_shared<Observer<T>>();
            up->onNext = [o](const T& v) { o->Next(v); };
            up->onCompleted = [o, left] {
                if (--*left == 0) o->Completed();
            };
            all.Add(s.Subscribe(ObserverPtr<T>(std::move(up))));
        }
        return all;
    });
}
template <class T, class... Rest>
Observable<T> Merge(Observable<T> first, Rest... rest) {
    return Merge(std::vector<Observable<T>>{std::move(first), std::move(rest)...});
}

}  // namespace Engine
