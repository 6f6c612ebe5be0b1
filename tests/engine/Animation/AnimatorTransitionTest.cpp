// Transitions: trigger consumption, the condition modes, exit times, any-state transitions and cross-fades.
#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace AnimTest;
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

namespace {

// Tests here build a small controller, call Start, then alternate parameter changes with harness
// steps and check which state layer 0 is in. Parameter changes made between steps take effect in
// the next step. A step first advances playback by 1/16 s and then evaluates transitions, so on
// the one-second clip a frame count divided by 16 gives the normalised time.
class AnimTransitionTest : public AnimatorTest {
protected:
    // States A, B, C on one looping clip; the caller adds parameters and transitions.
    void ThreeStates() {
        // One clip serves all three states, so the pose cannot tell them apart; tests using this
        // helper check state names or playback time instead.
        AnimationClip* clip = AddClip(SlideClip(1, true));
        Layer().states = {StateOf("A", clip), StateOf("B", clip), StateOf("C", clip)};
    }
    // During a cross-fade the current state is still the source, so this stays false for the
    // target until the fade has finished.
    bool In(const char* state) const { return animator->GetCurrentStateInfo(0).IsName(state); }
};

TEST_F(AnimTransitionTest, ATriggerSetOnceFiresExactlyOneTransition) {
    ThreeStates();
    controller.EditParameters() = {Param("Go", Type::Trigger)};
    // Both links wait on one trigger, so a firing that left it set would run on to C.
    Layer().transitions = {Link("A", "B", {When("Go", Mode::If)}), Link("B", "C", {When("Go", Mode::If)})};
    Start();
    h.Step();
    ASSERT_TRUE(In("A"));

    animator->SetTrigger("Go");
    animator->SetTrigger("Go");  // setting a set trigger again does not queue a second firing
    EXPECT_TRUE(animator->GetBool("Go"));
    h.Step();
    EXPECT_TRUE(In("B"));
    EXPECT_FALSE(animator->GetBool("Go"));
    h.Step(20);
    EXPECT_TRUE(In("B"));

    animator->SetTrigger("Go");
    h.Step(3);
    EXPECT_TRUE(In("C"));
}

TEST_F(AnimTransitionTest, ATriggerNoTransitionCanUseWaitsAndAResetOneNeverFires) {
    ThreeStates();
    controller.EditParameters() = {Param("Go", Type::Trigger), Param("Open", Type::Bool)};
    // Both conditions must hold together. While Open is false the set trigger must not be spent on
    // the failed check, or opening later would find nothing left to fire.
    Layer().transitions = {Link("A", "B", {When("Open", Mode::If), When("Go", Mode::If)})};
    Start();
    animator->SetTrigger("Go");
    h.Step(5);
    EXPECT_TRUE(In("A"));
    EXPECT_TRUE(animator->GetBool("Go"));
    animator->SetBool("Open", true);
    h.Step();
    EXPECT_TRUE(In("B"));

    animator->Play("A");
    h.Step();
    // Open is still true from before, so the reset is the one thing holding the state in A for the
    // next five steps.
    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    h.Step(5);
    EXPECT_TRUE(In("A"));
}

struct ConditionCase {
    const char* name;
    Type type;
    Mode mode;
    float threshold;
    // Held as a float for all four parameter types: the test casts it to int for Int, and takes
    // nonzero as true for Bool and as a call to SetTrigger for Trigger.
    float value;
    bool fires;
};

class AnimConditionTest : public AnimTransitionTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimConditionTest, FiresExactlyWhenTheConditionHolds) {
    const auto& c = GetParam();
    ThreeStates();
    controller.EditParameters() = {Param("P", c.type)};
    Layer().transitions = {Link("A", "B", {When("P", c.mode, c.threshold)})};
    Start();
    switch (c.type) {
        case Type::Float: animator->SetFloat("P", c.value); break;
        case Type::Int: animator->SetInteger("P", static_cast<int>(c.value)); break;
        case Type::Bool: animator->SetBool("P", c.value != 0); break;
        case Type::Trigger:
            if (c.value != 0) animator->SetTrigger("P");
            break;
    }
    h.Step(2);
    EXPECT_EQ(In("B"), c.fires);
}

// Greater and Less are strict: 0.51 passes a Greater threshold of 0.5, while exactly 0.5 fails
// both modes. The equal rows pin that boundary, since 0.5 is exact as a float.
INSTANTIATE_TEST_SUITE_P(AnimModes, AnimConditionTest, ::testing::Values(
    ConditionCase{"BoolIfTrue", Type::Bool, Mode::If, 0, 1, true},
    ConditionCase{"BoolIfFalse", Type::Bool, Mode::If, 0, 0, false},
    ConditionCase{"BoolIfNotFalse", Type::Bool, Mode::IfNot, 0, 0, true},
    ConditionCase{"BoolIfNotTrue", Type::Bool, Mode::IfNot, 0, 1, false},
    ConditionCase{"TriggerSet", Type::Trigger, Mode::If, 0, 1, true},
    ConditionCase{"TriggerUnset", Type::Trigger, Mode::If, 0, 0, false},
    ConditionCase{"FloatGreaterAbove", Type::Float, Mode::Greater, 0.5f, 0.51f, true},
    ConditionCase{"FloatGreaterEqual", Type::Float, Mode::Greater, 0.5f, 0.5f, false},
    ConditionCase{"FloatLessBelow", Type::Float, Mode::Less, 0.5f, -2, true},
    ConditionCase{"FloatLessEqual", Type::Float, Mode::Less, 0.5f, 0.5f, false},
    ConditionCase{"IntGreater", Type::Int, Mode::Greater, 2, 3, true},
    ConditionCase{"IntLessNot", Type::Int, Mode::Less, 2, 2, false},
    ConditionCase{"IntEquals", Type::Int, Mode::Equals, 4, 4, true},
    ConditionCase{"IntEqualsOther", Type::Int, Mode::Equals, 4, 5, false},
    ConditionCase{"IntNotEqual", Type::Int, Mode::NotEqual, 4, 5, true},
    ConditionCase{"IntNotEqualSame", Type::Int, Mode::NotEqual, 4, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimTransitionTest, ExitTimeOnALoopingStateComesRoundOnceAPass) {
    ThreeStates();
    controller.EditParameters() = {Param("Ready", Type::Bool)};
    Layer().transitions = {Link("A", "B", {When("Ready", Mode::If)}, 0.5f)};
    Start();
    h.Step(4);  // normalised 0.25
    animator->SetBool("Ready", true);
    h.Step(3);  // 0.4375: not yet
    EXPECT_TRUE(In("A"));
    h.Step();  // 0.5: the exit point is reached in this step
    EXPECT_TRUE(In("B"));

    // Conditions that only hold after the exit point wait for the next pass.
    animator->Play("A");
    animator->SetBool("Ready", false);
    h.Step(10);  // past 0.5 of the first pass
    animator->SetBool("Ready", true);
    // 10 + 13 = 23 frames in all. Ready has held since 0.625, so a missed exit point is not made
    // up late.
    h.Step(13);  // up to 1.4375
    EXPECT_TRUE(In("A"));
    h.Step();  // 1.5: the second pass's exit point
    EXPECT_TRUE(In("B"));
}

TEST_F(AnimTransitionTest, AnyStateTransitionsInterruptButNeverRestartTheirOwnTarget) {
    ThreeStates();
    controller.EditParameters() = {Param("Dead", Type::Bool), Param("Go", Type::Trigger)};
    // The -1 means no wait for an exit time, and 0.5 is the fade length in seconds, so A to B
    // spans eight frames and Dead can strike in the middle of it.
    Layer().transitions = {Link("A", "B", {When("Go", Mode::If)}, -1, 0.5f)};
    AnimatorController::Transition toC = Link("", "C", {When("Dead", Mode::If)});
    Layer().anyStateTransitions = {toC};
    Start();
    h.Step();
    animator->SetTrigger("Go");
    h.Step();
    ASSERT_TRUE(animator->IsInTransition(0));
    animator->SetBool("Dead", true);
    h.Step();
    EXPECT_TRUE(In("C"));
    EXPECT_FALSE(animator->IsInTransition(0));
    h.Step(4);
    EXPECT_TRUE(In("C"));
    // Dead is still true during these four steps. A re-entry would put C's clock back to the
    // start, so 4/16 = 0.25 s shows there was none.
    EXPECT_FLOAT_EQ(Time(), 4 * kFrame);  // entered once, then only advanced
}

TEST_F(AnimTransitionTest, ACrossFadeReportsBothStatesAndBlendsThePose) {
    Layer().states = {StateOf("Left", AddClip(SlideClip(1, true, 0, 0))),
                      StateOf("Right", AddClip(SlideClip(1, true, 2, 2)))};
    controller.EditParameters() = {Param("Go", Type::Trigger)};
    Layer().transitions = {Link("Left", "Right", {When("Go", Mode::If)}, -1, 0.5f)};
    Start();
    h.Step();
    animator->SetTrigger("Go");
    h.Step();  // the fade starts at the end of this step
    h.Step(4);  // a quarter second into it: half way
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Left"));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Right"));
    EXPECT_NEAR(BoneX(), 1.0f, 1e-4f);
    h.Step(4);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FALSE(animator->GetNextStateInfo(0).IsValid());
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Right"));
    EXPECT_NEAR(BoneX(), 2.0f, 1e-4f);

    animator->CrossFade("Left", 0.25f);
    // Two frames are 0.125 s, half of this 0.25 s fade. A fade started by a call between steps
    // already progresses in the next step, whereas a transition spends one step firing first.
    h.Step(2);
    EXPECT_NEAR(BoneX(), 1.0f, 1e-4f);
}

}  // namespace
