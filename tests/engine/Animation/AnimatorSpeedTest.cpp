// How fast a state plays: the animator's speed times the state's speed times its optional speed parameter.
#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace AnimTest;
using Type = AnimatorController::ParameterType;

namespace {

struct SpeedCase {
    const char* name;
    float animatorSpeed, stateSpeed;
    float multiplier;  // value of the state's speed parameter; negative: the state has none
    float time;        // normalised time of a 1 s looping state after half a second
};

class AnimSpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimSpeedTest, NormalisedTimeGrowsByTheProductOfTheSpeeds) {
    const SpeedCase& c = GetParam();
    controller.EditParameters() = {Param("Pace", Type::Float, 1)};
    AnimatorController::State s = StateOf("Walk", AddClip(SlideClip(1, true)));
    s.speed = c.stateSpeed;
    if (c.multiplier >= 0) s.speedParameter = "Pace";
    Layer().states = {s};
    Start();
    animator->SetSpeed(c.animatorSpeed);
    if (c.multiplier >= 0) animator->SetFloat("Pace", c.multiplier);
    h.Step(8);
    EXPECT_FLOAT_EQ(Time(), c.time);
    EXPECT_NEAR(BoneX(), c.time - std::floor(c.time), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AnimSpeeds, AnimSpeedTest, ::testing::Values(
    SpeedCase{"Plain", 1, 1, -1, 0.5f},
    SpeedCase{"FastState", 1, 2, -1, 1.0f},
    SpeedCase{"ByParameter", 1, 1, 1.5f, 0.75f},
    SpeedCase{"ParameterOfAFastState", 1, 2, 1.5f, 1.5f},
    SpeedCase{"SlowAnimator", 0.5f, 2, 1.5f, 0.75f},
    SpeedCase{"PausedAnimator", 0, 1, -1, 0.0f},
    SpeedCase{"PausedByParameter", 1, 1, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
