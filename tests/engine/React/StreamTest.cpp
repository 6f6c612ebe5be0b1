/*
 * These tests pin down the rules of the reactive streams: who receives a value, in what order, on
 * which frame, and when a subscription ends. Most push values by hand into a Subject or
 * ReactiveValue, collect what arrives, and compare the whole list, so extra deliveries fail as
 * well as lost ones. Tests of timed operators also step the harness, since delays and timers move
 * on only as frames run. The closing tests tie streams to object lifetime and check the order in
 * which a pool hands out its objects.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "../Support/Fixture.h"
#include "engine/Core/ObjectPool.h"
#include "engine/Core/ObjectStreams.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/React/React.h"

using namespace Engine;
using TestSupport::Journal;
using ::testing::ElementsAre;

namespace {

class StreamTest : public TestSupport::RuntimeTest {};

TEST_F(StreamTest, ReactiveValueReplaysItsCurrentValueAndEmitsOnlyChanges) {
    ReactiveValue<int> value(3);
    std::vector<int> seen;
    auto sub = value.Subscribe([&](int v) { seen.push_back(v); });
    value.SetValue(3);
    value.SetValue(4);
    value.SetValue(4);
    // Setting an equal value is silent, so the second 4 in seen can only come from this forced
    // notification.
    value.SetValueAndForceNotify(4);
    std::vector<int> late;
    value.Subscribe([&](int v) { late.push_back(v); });
    EXPECT_THAT(seen, ElementsAre(3, 4, 4));
    EXPECT_THAT(late, ElementsAre(4));
}

TEST_F(StreamTest, NestedEmissionCompletesBeforeTheRemainingSubscribersRun) {
    Subject<int> outer;
    ReactiveValue<int> inner(0);
    std::vector<std::string> order;
    outer.Subscribe([&](int v) {
        order.push_back("first:" + std::to_string(v));
        // The emission from this set runs to its end inside the call, so "inner:10" lands before
        // the outer subject reaches its second subscriber.
        inner.SetValue(v * 10);
    });
    outer.Subscribe([&](int v) { order.push_back("second:" + std::to_string(v)); });
    inner.Subscribe([&](int v) { order.push_back("inner:" + std::to_string(v)); });
    outer.OnNext(1);
    EXPECT_THAT(order, ElementsAre("inner:0", "first:1", "inner:10", "second:1"));
}

TEST_F(StreamTest, ANestedSetDoesNotChangeTheValueTheRemainingSubscribersReceive) {
    ReactiveValue<int> v(0);
    v.Subscribe([&](int x) {
        // The condition keeps the nested set from recursing, since the emission of 2 does not
        // match it.
        if (x == 1) v.SetValue(2);
    });
    std::vector<int> later;
    v.Subscribe([&](int x) { later.push_back(x); });
    // The later subscriber has already had the replayed 0. It now gets 2 from the nested set, then
    // 1, so the last value received can differ from Value().
    v.SetValue(1);
    EXPECT_THAT(later, ElementsAre(0, 2, 1)) << "the nested 2 first, then the 1 still in flight";
    EXPECT_EQ(v.Value(), 2);
}

TEST_F(StreamTest, AZeroPeriodTimerTicksOncePerFrameAndFiredTimersLetGo) {
    int ticks = 0;
    auto sub = Interval(0).Subscribe([&](long) { ++ticks; });
    harness->Step(3);
    EXPECT_EQ(ticks, 3);
    sub.Dispose();
    // A delay of zero still waits for a frame, which is why a step is needed before the handle
    // counts as disposed.
    Subscription once = Rt().AfterSeconds(0, [] {});
    harness->Step();
    EXPECT_TRUE(once.IsDisposed()) << "a fired timer's handle ends, so lists holding it can sweep it";
}

TEST_F(StreamTest, UnsubscribingDuringEmissionStopsAtOnceAndNewSubscribersMissTheValueInFlight) {
    Subject<int> s;
    std::vector<std::string> order;
    Subscription second;
    s.Subscribe([&](int v) {
        order.push_back("a" + std::to_string(v));
        // The second subscriber is next in line for the value being delivered, so the disposal
        // must take effect in the middle of the loop.
        second.Dispose();
        // This adds to the subscriber list while it is being walked, which must neither disturb
        // the walk nor hand the newcomer the current 1.
        s.Subscribe([&](int w) { order.push_back("new" + std::to_string(w)); });
    });
    second = s.Subscribe([&](int v) { order.push_back("b" + std::to_string(v)); });
    s.OnNext(1);
    EXPECT_THAT(order, ElementsAre("a1"));
}

TEST_F(StreamTest, OperatorsFilterMapTakeSkipAndDeduplicate) {
    Subject<int> s;
    std::vector<int> where, selected, taken, skipped, distinct;
    bool takeDone = false;
    s.AsObservable().Where([](int v) { return v % 2 == 0; }).Subscribe([&](int v) { where.push_back(v); });
    s.AsObservable().Select([](int v) { return v * 100; }).Subscribe([&](int v) { selected.push_back(v); });
    s.AsObservable().Take(2).Subscribe([&](int v) { taken.push_back(v); }, [&] { takeDone = true; });
    s.AsObservable().Skip(3).Subscribe([&](int v) { skipped.push_back(v); });
    s.AsObservable().DistinctUntilChanged().Subscribe([&](int v) { distinct.push_back(v); });
    // The input separates the operators. The repeated 2 is dropped only by DistinctUntilChanged,
    // which compares neighbours, and Skip(3) counts it, leaving 4 and 3. Take(2) completes on its
    // second value without waiting for the source to end.
    for (int v : {1, 2, 2, 4, 3}) s.OnNext(v);
    EXPECT_THAT(where, ElementsAre(2, 2, 4));
    EXPECT_THAT(selected, ElementsAre(100, 200, 200, 400, 300));
    EXPECT_THAT(taken, ElementsAre(1, 2));
    EXPECT_TRUE(takeDone);
    EXPECT_THAT(skipped, ElementsAre(4, 3));
    EXPECT_THAT(distinct, ElementsAre(1, 2, 4, 3));
}

TEST_F(StreamTest, FirstOnAReplayingSourceTakesTheCurrentValueAndLetsGo) {
    ReactiveValue<int> v(5);
    int calls = 0;
    // The current value 5 arrives while Subscribe is still running, so First must be able to end a
    // subscription that is not fully set up yet.
    v.AsObservable().First().Subscribe([&](int) { ++calls; });
    v.SetValue(6);
    EXPECT_EQ(calls, 1);
    int matched = 0;
    // The replayed value is 6, which fails the predicate and must not use up the single value; 8
    // matches and 9 comes too late.
    v.AsObservable().First([](int x) { return x > 6; }).Subscribe([&](int x) { matched = x; });
    v.SetValue(8);
    v.SetValue(9);
    EXPECT_EQ(matched, 8);
}

TEST_F(StreamTest, MergeAndTakeUntil) {
    Subject<int> a, b;
    Subject<Unit> stop;
    std::vector<int> merged, until;
    bool untilDone = false;
    Merge(a.AsObservable(), b.AsObservable()).Subscribe([&](int v) { merged.push_back(v); });
    a.AsObservable().TakeUntil(stop.AsObservable()).Subscribe([&](int v) { until.push_back(v); }, [&] { untilDone = true; });
    a.OnNext(1);
    b.OnNext(2);
    // A value from the stop stream completes the TakeUntil chain, while the merge, which listens
    // to the same source, still receives the 3.
    stop.OnNext({});
    a.OnNext(3);
    EXPECT_THAT(merged, ElementsAre(1, 2, 3));
    EXPECT_THAT(until, ElementsAre(1));
    EXPECT_TRUE(untilDone);
}

TEST_F(StreamTest, DelayWaitsGameTimeAndStopsWhileTheTimeScaleIsZero) {
    Subject<int> s;
    std::vector<double> at;
    s.AsObservable().Delay(0.5).Subscribe([&](int) { at.push_back(Rt().Now()); });
    s.OnNext(1);
    harness->StepSeconds(0.25);
    Rt().SetTimeScale(0);
    harness->Step(120);
    EXPECT_TRUE(at.empty()) << "two seconds of real time at time scale 0 must not run a game-time delay";
    Rt().SetTimeScale(1);
    // Game time is now 0.25 + 0.2 = 0.45, just short of the delay; the next 0.1 crosses it.
    harness->StepSeconds(0.2);
    EXPECT_TRUE(at.empty());
    harness->StepSeconds(0.1);
    ASSERT_EQ(at.size(), 1u);
    // Delivery happens on a frame, so the time may differ from 0.5 by up to one frame of 1/60 s.
    EXPECT_NEAR(at[0], 0.5, 1.0 / 60 + 1e-9);
}

TEST_F(StreamTest, DelayFrameOneFiresInTheNextFramesUpdatePhase) {
    class Marker : public Behaviour {
    public:
        void Update() override { Journal().push_back("Update@" + std::to_string(Rt().FrameCount())); }
        void LateUpdate() override { Journal().push_back("Late@" + std::to_string(Rt().FrameCount())); }
        // A local class has no fixture object on which to call the fixture's Rt(), so it looks up
        // the runtime itself.
        static Runtime& Rt() { return Runtime::Require(); }
    };
    SceneObject::Create("M")->AddComponent<Marker>();
    // Lets the marker run one frame first, and the clear below drops those entries, so the journal
    // covers just the two measured frames.
    harness->Step();
    Journal().clear();
    Subject<int> s;
    s.AsObservable().DelayFrame(1).Subscribe([&](int) { Journal().push_back("delayed@" + std::to_string(Rt().FrameCount())); });
    const long frame = Rt().FrameCount();
    s.OnNext(1);
    harness->Step(2);
    const std::string next = std::to_string(frame + 1), after = std::to_string(frame + 2);
    // The delayed value falls between Update and LateUpdate of the very next frame, and the frame
    // after shows that it is not repeated.
    EXPECT_THAT(Journal(), ElementsAre("Update@" + next, "delayed@" + next, "Late@" + next, "Update@" + after, "Late@" + after));
}

TEST_F(StreamTest, ThrottleFirstPassesOnePressOfTwoWithinItsWindow) {
    Subject<Unit> press;
    int passed = 0;
    press.AsObservable().ThrottleFirst(0.1).Subscribe([&](Unit) { ++passed; });
    press.OnNext({});
    harness->Step(3);  // 0.05 s later
    press.OnNext({});
    EXPECT_EQ(passed, 1);
    // The window counts from the press that passed. If the refused press at 0.05 s had restarted
    // it, it would last until 0.15 s and this one would be refused too.
    harness->Step(4);  // 0.116 s after the first press
    press.OnNext({});
    EXPECT_EQ(passed, 2);
    // Unscaled: a frozen game clock does not hold the window open.
    Rt().SetTimeScale(0);
    // Seven frames are about 0.117 s of real time, longer than the window, although game time
    // stands still.
    harness->Step(7);
    press.OnNext({});
    EXPECT_EQ(passed, 3);
}

TEST_F(StreamTest, DestroyingAnObjectEndsItsSubscriptionsAndPendingDelays) {
    SceneObject* owner = SceneObject::Create("Owner");
    Subject<int> s;
    int direct = 0, delayed = 0, ticks = 0;
    s.AsObservable().Subscribe([&](int) { ++direct; }).AddTo(owner);
    s.AsObservable().Delay(0.1).Subscribe([&](int) { ++delayed; }).AddTo(owner);
    EveryUpdate().Subscribe([&](long) { ++ticks; }).AddTo(owner);
    s.OnNext(1);
    harness->Step();
    Destroy(owner);
    // The tick count is read only after this frame, so the test does not depend on whether a tick
    // still comes during it. About two frames have passed since the value was sent, so the 0.1 s
    // delay is still pending when its owner goes.
    harness->Step();
    const int ticksAtDestroy = ticks;
    s.OnNext(2);
    harness->StepSeconds(0.5);
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(delayed, 0) << "the delay pending at destruction must be cancelled";
    EXPECT_EQ(ticks, ticksAtDestroy);
    EXPECT_FALSE(s.HasObservers());
}

TEST_F(StreamTest, TimersIntervalsAndValueWatchersRunOnGameTime) {
    std::vector<long> interval;
    int timerFired = 0;
    int watched = 0;
    std::vector<int> changes;
    auto sub = Interval(0.25).Subscribe([&](long n) { interval.push_back(n); });
    Timer(0.5).Subscribe([&](long) { ++timerFired; });
    EveryValueChanged<int>([&] { return watched; }).Subscribe([&](int v) { changes.push_back(v); });
    // The interval ticks at 0.25 and 0.5, numbered 0 and 1. Its third tick is due at 0.75, after
    // the disposal below.
    harness->StepSeconds(0.6);
    watched = 7;
    // The watcher can only notice a new value when a frame runs. It reported the starting 0 as
    // well, so changes holds 0 and 7.
    harness->Step();
    sub.Dispose();
    harness->StepSeconds(1);
    EXPECT_THAT(interval, ElementsAre(0, 1));
    EXPECT_EQ(timerFired, 1);
    EXPECT_THAT(changes, ElementsAre(0, 7));
}

TEST_F(StreamTest, DestroyStreamFiresOnceAndObjectPoolRentsFirstInFirstOut) {
    SceneObject* o = SceneObject::Create("Doomed");
    int destroyed = 0;
    OnDestroyAsObservable(o).Subscribe([&](Unit) { ++destroyed; });
    DestroyNow(o);
    EXPECT_EQ(destroyed, 1);

    class Pool : public ObjectPool<TestSupport::Probe> {
    protected:
        TestSupport::Probe* CreateInstance() override {
            // The running number in the name shows the order of creation, so the test can tell
            // which object a rent returned.
            return SceneObject::Create("Pooled" + std::to_string(made++))->AddComponent<TestSupport::Probe>();
        }
        int made = 0;
    } pool;
    pool.Preload(2);
    EXPECT_EQ(pool.Count(), 2);
    TestSupport::Probe* first = pool.Rent();
    EXPECT_EQ(first->Object()->Name(), "Pooled0");
    EXPECT_TRUE(first->Object()->ActiveSelf());
    TestSupport::Probe* second = pool.Rent();
    // Returned in the opposite order to the renting, so the next rent tells a queue from a stack:
    // a queue gives back second, a stack would give first.
    pool.Return(second);
    pool.Return(first);
    EXPECT_FALSE(first->Object()->ActiveSelf());
    EXPECT_EQ(pool.Rent(), second) << "first returned, first rented";
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

}  // namespace
