/*
 * Turns the runtime's frame streams and timers into observables. The stream factories schedule
 * nothing until something subscribes; each subscription then registers with Scheduling and gets
 * back the handle that cancels it. A repeating timer arms one tick at a time, its ticks sharing a
 * holder for the pending timer and an alive flag.
 */
#include "engine/React/Streams.h"

#include "engine/React/Scheduling.h"
#include "engine/React/Subject.h"

namespace Engine {

namespace {
// Takes the accessor, not the stream, so the stream is looked up at each subscription and making
// the observable touches no runtime.
Observable<long> Tick(Subject<long>& (*stream)()) {
    return Observable<long>([stream](ObserverPtr<long> o) { return stream().AsObservable().Subscribe(o); });
}

// Re-arms itself after each tick; the handle cancels whichever timer is pending.
void ScheduleRepeating(double delay, double period, long count, const ObserverPtr<long>& o,
                       const std::shared_ptr<CompositeSubscription>& holder, const std::shared_ptr<bool>& alive) {
    holder->Add(Scheduling::AfterSeconds(delay, [period, count, o, holder, alive] {
        if (!*alive) return;
        o->Next(count);
        // The observer may have disposed the timer inside Next. The holder has no closed state and
        // would accept a new timer, so the flag is asked again.
        if (*alive) ScheduleRepeating(period, period, count + 1, o, holder, alive);
    }));
}
}  // namespace

Observable<long> EveryUpdate() { return Tick(&Scheduling::UpdateStream); }
Observable<long> EveryFixedUpdate() { return Tick(&Scheduling::FixedUpdateStream); }
Observable<long> EveryLateUpdate() { return Tick(&Scheduling::LateUpdateStream); }

Observable<long> Timer(double seconds) {
    return Observable<long>([seconds](ObserverPtr<long> o) {
        return Scheduling::AfterSeconds(seconds, [o] {
            o->Next(0);
            o->Completed();
        });
    });
}

// Timer(2, 0.5) waits 2 seconds for the value 0, then 0.5 for each later one; it does not complete
// by itself.
Observable<long> Timer(double dueSeconds, double periodSeconds) {
    return Observable<long>([dueSeconds, periodSeconds](ObserverPtr<long> o) {
        auto holder = std::make_shared<CompositeSubscription>();
        auto alive = std::make_shared<bool>(true);
        ScheduleRepeating(dueSeconds, periodSeconds, 0, o, holder, alive);
        return Subscription([holder, alive] {
            *alive = false;
            holder->Dispose();
        });
    });
}

Observable<long> Interval(double periodSeconds) { return Timer(periodSeconds, periodSeconds); }

Observable<long> TimerFrame(int frames) {
    return Observable<long>([frames](ObserverPtr<long> o) {
        return Scheduling::AfterFrames(frames, [o] {
            o->Next(0);
            o->Completed();
        });
    });
}

namespace Detail {
Subscription WatchEveryUpdate(std::function<void()> check) { return Scheduling::AddWatcher(std::move(check)); }
}  // namespace Detail

}  // namespace Engine
