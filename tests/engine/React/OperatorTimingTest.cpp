// When operators and timed sources deliver values and completions, and that disposing a chain stops them.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "../Support/Fixture.h"
#include "engine/Core/Runtime.h"
#include "engine/React/React.h"

using namespace Engine;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

namespace {

// Frames of 0.02 s: every time below falls on a frame boundary.
class OperatorTimingTest : public TestSupport::RuntimeTest {
protected:
    OperatorTimingTest() : RuntimeTest(0.02) {}
    // Subscribes and records the game time of every value and of the completion.
    template <class T>
    Subscription Record(const Observable<T>& stream) {
        // Times are absolute game time, so a test that runs several cases has to subtract its own
        // start. Callers may drop the returned handle without ending the subscription.
        return stream.Subscribe([this](const T&) { values.push_back(Rt().Now()); },
                                [this] { completedAt.push_back(Rt().Now()); });
    }
    std::vector<double> values, completedAt;
};

TEST_F(OperatorTimingTest, MergeCompletesOnlyAfterEverySourceHasCompleted) {
    struct Case {
        const char* what;
        std::vector<int> completionOrder;  // indexes of the sources, in the order they complete
    };
    const Case cases[] = {{"first then second", {0, 1}}, {"second then first", {1, 0}}, {"three sources", {2, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Holding the subjects by pointer keeps each at one address while the vector grows.
        std::vector<std::unique_ptr<Subject<int>>> sources;
        std::vector<Observable<int>> streams;
        for (std::size_t i = 0; i < c.completionOrder.size(); ++i) {
            sources.push_back(std::make_unique<Subject<int>>());
            streams.push_back(sources.back()->AsObservable());
        }
        // These counters hide the fixture's values member; the test counts deliveries and needs no
        // times.
        int values = 0, completions = 0;
        Merge(streams).Subscribe([&](int) { ++values; }, [&] { ++completions; });
        for (std::size_t i = 0; i < c.completionOrder.size(); ++i) {
            const int which = c.completionOrder[i];
            sources[which]->OnCompleted();
            // The completion count must stay 0 until the last source ends, and the values pushed
            // afterwards must not raise it again.
            EXPECT_EQ(completions, i + 1 == c.completionOrder.size() ? 1 : 0) << "after source " << which;
            // The sources still open keep delivering.
            for (auto& s : sources) s->OnNext(1);
        }
        // After each completion only the sources still open deliver. With three sources that is 2
        // + 1 + 0 = 3 values, which is 3 * 2 / 2, and with two it is 1.
        EXPECT_EQ(values, static_cast<int>(c.completionOrder.size() * (c.completionOrder.size() - 1) / 2));
    }
    int emptyCompletions = 0;
    Merge(std::vector<Observable<int>>{}).Subscribe([](int) {}, [&] { ++emptyCompletions; });
    EXPECT_EQ(emptyCompletions, 1) << "a merge of nothing is complete at once";
}

TEST_F(OperatorTimingTest, TimersTickAtTheirDueTimeThenEveryPeriod) {
    struct Case {
        const char* what;
        std::function<Observable<long>()> make;
        std::vector<double> ticks;
        std::vector<double> completed;
    };
    // A due time of 0 still waits for the next frame, hence 0.02, and the period then counts from
    // that tick. Repeating timers never complete, while the one-shot completes in the frame of its
    // tick. In each repeating case the next tick would fall after the 5 s run.
    const Case cases[] = {
        {"Timer(0.5, 2)", [] { return Timer(0.5, 2); }, {0.5, 2.5, 4.5}, {}},
        {"Timer(1)", [] { return Timer(1); }, {1.0}, {1.0}},
        {"Interval(1.5)", [] { return Interval(1.5); }, {1.5, 3.0, 4.5}, {}},
        {"Timer(0, 1)", [] { return Timer(0, 1); }, {0.02, 1.02, 2.02, 3.02, 4.02}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        values.clear();
        completedAt.clear();
        // The game clock runs on from case to case, so the recorded times are made relative to
        // this start.
        const double start = Rt().Now();
        Subscription s = Record(c.make());
        harness->StepSeconds(5.0);
        // Without this the repeating timers would go on recording into the next case.
        s.Dispose();
        for (double& t : values) t -= start;
        for (double& t : completedAt) t -= start;
        EXPECT_THAT(values, Pointwise(DoubleNear(1e-6), c.ticks));
        EXPECT_THAT(completedAt, Pointwise(DoubleNear(1e-6), c.completed));
    }
}

TEST_F(OperatorTimingTest, AOneShotTimerCompletesRightAfterItsValue) {
    struct Case {
        const char* what;
        std::function<Observable<long>()> make;
        int frames;
    };
    // Timer(1) is due after 50 frames of 0.02 s, so each case stops on the very frame its source
    // fires.
    const Case cases[] = {{"Timer(1)", [] { return Timer(1); }, 50}, {"TimerFrame(3)", [] { return TimerFrame(3); }, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> order;
        c.make().Subscribe([&](long v) { order.push_back("value " + std::to_string(v)); }, [&] { order.push_back("done"); });
        // The frame marks show when in the frame the timer fires: after the update stream has
        // emitted, with no other frame between value and completion.
        Subscription frames = Rt().UpdateStream().Subscribe([&](long) { order.push_back("frame"); });
        harness->Step(c.frames);
        frames.Dispose();
        ASSERT_GE(order.size(), 3u);
        // Earlier entries are only frame marks, so the last three are enough to prove the order.
        EXPECT_THAT(std::vector<std::string>(order.end() - 3, order.end()), ElementsAre("frame", "value 0", "done"));
        // Runs well past the due frame while order, which the callbacks hold by reference, is
        // still alive.
        harness->Step(60);
    }
}

TEST_F(OperatorTimingTest, DisposingATimedChainBeforeItDeliversDeliversNothing) {
    struct Case {
        const char* what;
        std::function<Observable<long>()> make;
        int framesBeforeDispose;
    };
    // Each frame count stops while something is still pending. Six frames are 0.12 s, so the tick
    // from 0.1 s is waiting in its 1 s delay; 30 frames are 0.6 s, so the timer has fired but its
    // value is not due until 1.0 s. Disposing must cancel the value held by the delay as well as
    // the source.
    const Case cases[] = {
        {"Interval(0.1).Delay(1) after one tick", [] { return Interval(0.1).Delay(1); }, 6},
        {"Timer(0.5).Delay(0.5) after the timer", [] { return Timer(0.5).Delay(0.5); }, 30},
        {"EveryUpdate().DelayFrame(1) at once", [] { return EveryUpdate().DelayFrame(1); }, 0},
        {"EveryUpdate().DelayFrame(1) in a frame", [] { return EveryUpdate().DelayFrame(1); }, 1},
        {"TimerFrame(1)", [] { return TimerFrame(1); }, 0},
        {"TimerFrame(3) after one frame", [] { return TimerFrame(3); }, 1},
        {"Timer(0.5)", [] { return Timer(0.5); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        values.clear();
        completedAt.clear();
        Subscription s = Record(c.make());
        harness->Step(c.framesBeforeDispose);
        s.Dispose();
        // Three seconds outlast every wait in the table, so a value that survived the disposal
        // would show up here.
        harness->StepSeconds(3);
        EXPECT_THAT(values, ElementsAre());
        EXPECT_THAT(completedAt, ElementsAre());
    }
}

TEST_F(OperatorTimingTest, DelayShiftsEveryValueAndTheCompletionByTheSameGameTime) {
    Subject<int> s;
    Record(s.AsObservable().Delay(0.1));
    s.OnNext(1);
    // Five frames are 0.1 s, so the first value arrives at 0.1. The second value and the
    // completion are sent at that moment and both arrive at 0.2.
    harness->Step(5);
    s.OnNext(2);
    s.OnCompleted();
    harness->StepSeconds(0.5);
    EXPECT_THAT(values, Pointwise(DoubleNear(1e-6), {0.1, 0.2}));
    EXPECT_THAT(completedAt, Pointwise(DoubleNear(1e-6), {0.2}));
}

TEST_F(OperatorTimingTest, AValueWaitingInADelayArrivesAfterItsSourceEndsThoughNoHandleIsKept) {
    struct Case {
        const char* what;
        std::function<Observable<int>(Subject<int>&)> make;
        std::function<void(Subject<int>&)> feed;
    };
    // In each case the source ends while its value is still inside the delay. First() completes as
    // soon as it passes the value on, and the timer completes right after its tick. Treating that
    // completion as a reason to tear the chain down would lose the value.
    const Case cases[] = {
        {"a subject that completes", [](Subject<int>& s) { return s.AsObservable().Delay(0.1); },
         [](Subject<int>& s) {
             s.OnNext(1);
             s.OnCompleted();
         }},
        {"First()", [](Subject<int>& s) { return s.AsObservable().First().Delay(0.1); }, [](Subject<int>& s) { s.OnNext(1); }},
        {"a timer", [](Subject<int>&) { return Timer(0.1).Select([](long) { return 1; }).Delay(0.1); }, [](Subject<int>&) {}},
        {"First() by frames", [](Subject<int>& s) { return s.AsObservable().First().DelayFrame(2); },
         [](Subject<int>& s) { s.OnNext(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Subject<int> source;
        int delivered = 0;
        c.make(source).Subscribe([&](int) { ++delivered; });  // the handle is dropped on purpose
        c.feed(source);
        harness->StepSeconds(0.5);
        EXPECT_EQ(delivered, 1);
    }
}

TEST_F(OperatorTimingTest, DelayFrameCountsFramesNotTime) {
    struct Case {
        int frames;
        long deliveredOn;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{4, 4}}) {
        SCOPED_TRACE(c.frames);
        Subject<int> s;
        std::vector<long> on;
        // The frame counter is not reset between cases, so deliveries are counted from here. The
        // value is sent between frames, which makes the next frame number 1.
        const long from = Rt().FrameCount();
        s.AsObservable().DelayFrame(c.frames).Subscribe([&](int) { on.push_back(Rt().FrameCount() - from); });
        s.OnNext(1);
        // Six frames exceed the longest delay of 4 and leave room for a wrong second delivery to
        // show.
        harness->Step(6);
        EXPECT_THAT(on, ElementsAre(c.deliveredOn));
    }
}

TEST_F(OperatorTimingTest, ATimedSourceDisposedFromInsideItsOwnTickStopsThere) {
    struct Case {
        const char* what;
        std::function<Observable<long>()> make;
    };
    const Case cases[] = {
        {"Interval(0.1)", [] { return Interval(0.1); }},
        {"Timer(0.2, 0.1)", [] { return Timer(0.2, 0.1); }},
        {"EveryUpdate()", [] { return EveryUpdate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int ticks = 0;
        // The handle is declared before it is assigned so that the callback can reach it by
        // reference. This works because none of these sources ticks during Subscribe.
        Subscription s;
        s = c.make().Subscribe([&](long) {
            if (++ticks == 2) s.Dispose();
        });
        // If the disposal were ignored, the 50 frames in this second would bring more ticks from
        // every case, about ten from the interval alone.
        harness->StepSeconds(1);
        EXPECT_EQ(ticks, 2);
    }
}

TEST_F(OperatorTimingTest, DisposingAMergeStopsEverySource) {
    Subject<int> a, b;
    int seen = 0;
    // The interval gets no frame before the disposal, so the two values seen come from the
    // subjects. Had it survived, the second stepped below would add its ticks.
    Subscription s = Merge(a.AsObservable(), b.AsObservable(), Interval(0.1).Select([](long) { return 0; }))
                         .Subscribe([&](int) { ++seen; });
    a.OnNext(1);
    b.OnNext(2);
    s.Dispose();
    a.OnNext(3);
    b.OnNext(4);
    harness->StepSeconds(1);
    EXPECT_EQ(seen, 2);
    // A merge that merely ignored later values would pass the count above; these checks show that
    // it has really let go of its sources.
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

}  // namespace
