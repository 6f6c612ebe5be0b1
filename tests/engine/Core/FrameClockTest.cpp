// The clocks of one frame: the long-frame clamp, the time scale, fixed steps and their cap, game-time timers.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <vector>

#include "../Support/Fixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Time.h"

using namespace Engine;
using ::testing::ElementsAreArray;

namespace {

class FrameClockTest : public TestSupport::RuntimeTest {
protected:
    // A fresh runtime per table row; the old one goes first so the new one is the current runtime.
    void Fresh(double frameTime = 1.0 / 60.0) {
        harness.reset();
        harness = std::make_unique<Testing::Harness>(TestSupport::FixtureOptions(frameTime));
    }
    // Runs one frame of `elapsed` real seconds and returns how many fixed steps it took.
    int StepsOf(double elapsed) {
        int steps = 0;
        Subscription s = Rt().FixedUpdateStream().Subscribe([&](long) { ++steps; });
        Rt().Frame(elapsed);
        s.Dispose();
        return steps;
    }
};

struct ClampCase {
    double elapsed;
    float timeScale;
    double delta;
    double unscaledDelta;
};

TEST_F(FrameClockTest, LongFramesAreClampedBeforeTheTimeScaleApplies) {
    const ClampCase cases[] = {
        {0.15, 1, 0.1, 0.1},     // a hitch counts as the clamp, not as its real length
        {0.05, 1, 0.05, 0.05},   // a normal frame is left alone
        {0.15, 2, 0.2, 0.1},     // the scale multiplies the clamped frame
        {0.1, 0.5f, 0.05, 0.1},  // slow motion leaves the unscaled clock alone
        {0.04, 0, 0, 0.04},      // paused
        {-0.5, 1, 0, 0},         // a clock that ran backwards gives an empty frame
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "elapsed " << c.elapsed << " at scale " << c.timeScale);
        Rt().SetTimeScale(c.timeScale);
        const double now = Time::Now(), unscaledNow = Time::UnscaledNow();
        const long frame = Rt().FrameCount();
        Rt().Frame(c.elapsed);
        EXPECT_NEAR(Time::DeltaTime(), c.delta, 1e-6);
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.unscaledDelta, 1e-6);
        EXPECT_NEAR(Time::Now() - now, c.delta, 1e-9);
        EXPECT_NEAR(Time::UnscaledNow() - unscaledNow, c.unscaledDelta, 1e-9);
        EXPECT_EQ(Time::FrameCount(), frame + 1);
    }
}

struct StepCase {
    const char* what;
    float timeScale;
    int maxSteps;
    std::vector<double> frames;
    std::vector<int> steps;
};

TEST_F(FrameClockTest, FixedStepsFollowScaledTimeUpToTheCapAndDropTheBacklog) {
    const StepCase cases[] = {
        {"one step per 0.02 s frame", 1, 5, {0.02, 0.02, 0.02}, {1, 1, 1}},
        {"steps carry their remainder", 1, 5, {0.03, 0.03, 0.03, 0.03}, {1, 2, 1, 2}},
        {"a clamped 0.15 s frame runs 0.1 s of steps", 1, 5, {0.15}, {5}},
        {"scale 2 doubles the steps", 2, 5, {0.04}, {4}},
        {"scale 2 on a 0.1 s frame is capped", 2, 5, {0.1, 0.02}, {5, 2}},
        {"the cap is a setting of the runtime", 2, 3, {0.1, 0.02}, {3, 2}},
        {"a paused frame runs none", 0, 5, {0.1, 0.1}, {0, 0}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Rt().SetTimeScale(c.timeScale);
        Rt().SetMaxStepsPerFrame(c.maxSteps);
        std::vector<int> steps;
        for (double f : c.frames) steps.push_back(StepsOf(f));
        EXPECT_THAT(steps, ElementsAreArray(c.steps));
    }
}

TEST_F(FrameClockTest, AfterACappedFrameTheNextNormalFrameRunsOnlyItsOwnSteps) {
    Rt().SetTimeScale(2);
    EXPECT_EQ(StepsOf(0.1), 5);
    Rt().SetTimeScale(1);
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) steps.push_back(StepsOf(0.02));
    EXPECT_THAT(steps, ElementsAreArray({1, 1, 1})) << "the 0.1 s the capped frame could not step is gone";
}

TEST_F(FrameClockTest, FixedUpdateReadsTheFixedStepAsItsDelta) {
    float inStep = -1;
    Subscription s = Rt().FixedUpdateStream().Subscribe([&](long) { inStep = Time::DeltaTime(); });
    Rt().Frame(0.05);
    EXPECT_FLOAT_EQ(inStep, Time::FixedDeltaTime());
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f) << "outside the step the frame's delta is back";
}

struct TimerCase {
    double delay;
    double frameTime;
    float timeScale;
    long firesOnFrame;
};

TEST_F(FrameClockTest, GameTimeTimersFireInTheFirstFrameThatReachesTheirTime) {
    const TimerCase cases[] = {
        {0.5, 0.1, 2.5f, 2},     // 0.25 s game-time frames: due exactly at the end of the second
        {0.5, 1.0 / 60, 1, 30},  // thirty sixtieths sum a hair off 0.5 s and still count
        {0.1, 0.02, 1, 5},
        {0.11, 0.02, 1, 6},      // never early
        {0.0, 0.02, 1, 1},       // a zero delay waits for the next update phase
        {-1.0, 0.02, 1, 1},
        {0.2, 0.02, 0.5f, 20},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.delay << " s at " << c.frameTime << " s frames, scale " << c.timeScale);
        Fresh(c.frameTime);
        Rt().SetTimeScale(c.timeScale);
        long firedOn = -1;
        Rt().AfterSeconds(c.delay, [&] { firedOn = Rt().FrameCount(); });
        harness->Step(static_cast<int>(c.firesOnFrame) + 3);
        EXPECT_EQ(firedOn, c.firesOnFrame);
    }
}

TEST_F(FrameClockTest, FrameActionsFireInTheUpdatePhaseThatManyFramesLater) {
    const int cases[] = {0, 1, 2, 5};
    for (int frames : cases) {
        SCOPED_TRACE(frames);
        const long from = Rt().FrameCount();
        long firedOn = -1;
        Rt().AfterFrames(frames, [&] { firedOn = Rt().FrameCount(); });
        harness->Step(7);
        EXPECT_EQ(firedOn, from + std::max(frames, 1));
    }
}

}  // namespace
