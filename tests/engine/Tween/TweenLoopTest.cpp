// Loop counts and loop types sampled through the frame loop, and tweens chained from a completion.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Testing/Harness.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

// Drives tweens with a fixed frame time and checks where loops leave the value and when they
// complete. The fixture's harness steps 0.05 s a frame, and Linear builds a one-second tween from
// 0 to 1 whose setter and completion callback write to the fixture, where the tests read them. One
// cycle is therefore 20 frames, and with a linear ease the expected value is simply the position
// within the cycle.
Testing::HarnessOptions FrameOf(double seconds) {
    Testing::HarnessOptions o;
    o.frameTime = seconds;
    return o;
}

// Frames of 0.05 s: quarter cycles of a one-second tween fall on frame boundaries.
class TweenLoopTest : public ::testing::Test {
protected:
    Testing::Harness h{FrameOf(0.05)};
    // Lies outside the tween's 0 to 1 range, so a setter that has not run yet can be told from one
    // that wrote 0.
    float value = -1;
    int completions = 0;
    Tween Linear(int loops, LoopType type) {
        return Tweens::Value(0.0f, 1.0f, 1.0f, [this](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(loops, type)
            .OnComplete([this] { ++completions; });
    }
};

TEST_F(TweenLoopTest, ALoopCountOfZeroOrOnePlaysOnceAndCompletes) {
    for (int loops : {0, 1}) {
        SCOPED_TRACE(loops);
        // Both passes share the fixture, so the count has to start again.
        completions = 0;
        Tween t = Linear(loops, LoopType::Restart);
        // 19 frames are 0.95 s, one frame short of the end.
        h.Step(19);
        EXPECT_EQ(completions, 0);
        EXPECT_NEAR(value, 0.95f, 1e-3f);
        h.Step(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(value, 1.0f);
        EXPECT_FALSE(t.IsActive());
        h.Step(20);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(value, 1.0f) << "a finished tween writes nothing more";
    }
}

struct Sample {
    int loops;
    LoopType type;
    double at;      // seconds since the tween began
    float expected;
    bool active;
};

TEST_F(TweenLoopTest, LoopTypesPlaceTheValueWithinEachCycle) {
    const Sample samples[] = {
        {2, LoopType::Yoyo, 0.25, 0.25f, true},
        {2, LoopType::Yoyo, 1.25, 0.75f, true},  // a quarter into the second cycle: on the way back
        {2, LoopType::Yoyo, 1.75, 0.25f, true},
        {2, LoopType::Yoyo, 2.0, 0.0f, false},   // an even count of yoyo cycles ends at the start
        {3, LoopType::Yoyo, 2.25, 0.25f, true},  // the third cycle goes forward again
        {3, LoopType::Yoyo, 3.0, 1.0f, false},
        {-1, LoopType::Yoyo, 5.5, 0.5f, true},
        {-1, LoopType::Yoyo, 6.25, 0.25f, true},
        {2, LoopType::Restart, 1.25, 0.25f, true},
        {2, LoopType::Restart, 2.0, 1.0f, false},
        {-1, LoopType::Restart, 3.75, 0.75f, true},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(::testing::Message() << s.loops << (s.type == LoopType::Yoyo ? " yoyo" : " restart") << " at "
                                          << s.at);
        Tween t = Linear(s.loops, s.type);
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one: 1.25 / 0.05 gives 25 frames.
        h.Step(static_cast<int>(s.at / 0.05 + 0.5));
        EXPECT_NEAR(value, s.expected, 1e-3f);
        EXPECT_EQ(t.IsActive(), s.active);
        // An endless tween would otherwise go on writing value during the next sample.
        t.Kill();
    }
}

TEST_F(TweenLoopTest, ATweenChainedInACompletionRunsAndTheCountsStayRight) {
    SceneObject* cube = SceneObject::Create("Cube");
    Transform& tf = cube->GetTransform();
    Tween second;
    std::vector<long> doneOn;
    Tweens::MoveX(tf, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        doneOn.push_back(h.GetRuntime().FrameCount());
        second = Tweens::MoveX(tf, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
            doneOn.push_back(h.GetRuntime().FrameCount());
        });
    });
    Tweens::Value(0.0f, 1.0f, 10.0f, [](float) {});  // a bystander that runs throughout
    // 0.25 s is 5 frames, so the first move ends and its callback creates the second within this
    // call.
    h.Step(5);
    ASSERT_EQ(doneOn.size(), 1u);
    EXPECT_EQ(tf.Position().x, 1.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    EXPECT_EQ(Tweens::ActiveCount(cube), 1u);

    // Two frames are 0.1 s of the 0.5 s move from 1 to 2, a fifth of the way, hence 1.2 below.
    h.Step(2);
    EXPECT_EQ(Tweens::ActiveCount(), 2u) << "the finished tween is gone and the chained one counted once";
    EXPECT_EQ(Tweens::ActiveCount(cube), 1u);
    EXPECT_NEAR(tf.Position().x, 1.2f, 1e-4f) << "the chained tween moved in both frames";

    // The second move lasts 10 frames from frame 5, so it completes on frame 15.
    h.Step(8);
    EXPECT_EQ(doneOn, (std::vector<long>{5, 15}));
    EXPECT_EQ(tf.Position().x, 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(cube), 0u);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweenLoopTest, ADelayedLoopingTweenCountsItsCyclesFromTheEndOfTheDelay) {
    Tween t = Linear(2, LoopType::Yoyo).SetDelay(0.5f);
    // The delay is 10 frames long, so 9 stay inside it.
    h.Step(9);
    EXPECT_EQ(value, -1.0f) << "nothing is written while the delay runs";
    h.Step(26);  // 1.25 s into the cycles
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    // 50 frames in all are 2.5 s; less the delay that makes two full cycles, which end back at 0.
    h.Step(15);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.0f);
}

}  // namespace
