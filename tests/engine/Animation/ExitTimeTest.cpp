// Exit times on a looping state: below 1 once a pass, from 1 on only once that much has played.
#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace AnimTest;

namespace {

struct ExitCase {
    const char* name;
    float exitTime;
    int lastFrameIn;  // the last frame (of 1/16 s, on a 1 s loop) still in the source state
};

class AnimExitTimeTest : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AnimExitTimeTest, AnUnconditionalTransitionLeavesWhenTheExitTimeIsReached) {
    AnimationClip* clip = AddClip(SlideClip(1, true));
    Layer().states = {StateOf("A", clip), StateOf("B", clip)};
    Layer().transitions = {Link("A", "B", {}, GetParam().exitTime)};
    Start();
    h.Step(GetParam().lastFrameIn);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("A"));
    h.Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("B"));
}

INSTANTIATE_TEST_SUITE_P(AnimExitTimes, AnimExitTimeTest,
                         ::testing::Values(ExitCase{"Half", 0.5f, 7}, ExitCase{"OnePass", 1.0f, 15},
                                           ExitCase{"PassAndAHalf", 1.5f, 23}, ExitCase{"TwoAndAQuarter", 2.25f, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
