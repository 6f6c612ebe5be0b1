// State info and the state observer: normalised time, one-shot states ending, enter/update/exit reports,
// disabling, Play, blend weights by parameter, and rebinding to replaced bones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/Animation/AnimatorStateObserver.h"
#include "engine/Core/Runtime.h"

using namespace AnimTest;
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;
using Engine::AnimatorStateObserver;

namespace {

// Drives an animator frame by frame and compares its state info, the reports of its observer and
// the bone's position with values worked out by hand. A frame adds 1/16 s divided by the state's
// length to the normalised time. The slide clips mostly run from 0 to 1, so the bone's x equals
// that time within a pass. Tests fill the controller, call Start, and call Observe before the
// first step when they need the enter report. The log and the list of times grow together, one
// entry for each report.
class AnimStateTest : public AnimatorTest {
protected:
    // Subscribes one handler for each kind of report. A state is identified by asking IsName for
    // the two names used in these tests; another state is logged as "?".
    void Observe() {
        auto* observer = rig->AddComponent<AnimatorStateObserver>();
        auto note = [this](const char* what) {
            // The handler outlives note, so it takes what by value; the pointer stays good because
            // the callers pass string literals.
            return [this, what](const AnimatorStateObserver::StateEvent& e) {
                const char* state = e.info.IsName("Once") ? "Once" : e.info.IsName("Loop") ? "Loop" : "?";
                log.push_back(std::string(what) + " " + state);
                times.push_back(e.info.normalizedTime);
            };
        };
        observer->OnStateEnterAsObservable().Subscribe(note("enter"));
        observer->OnStateUpdateAsObservable().Subscribe(note("update"));
        observer->OnStateExitAsObservable().Subscribe(note("exit"));
    }
    std::vector<std::string> log;
    std::vector<float> times;
};

TEST_F(AnimStateTest, AOneShotStateReachesOneAndItsExitCarriesTheTimeItHad) {
    // Once (0.5 s, not looping) goes on to Loop when it has played through.
    Layer().states = {StateOf("Once", AddClip(SlideClip(0.5f, false)), "Action"), StateOf("Loop", AddClip(SlideClip(1, true)))};
    // No conditions, an exit time of one full pass and no blend duration: the state switches at
    // once when its time reaches 1.
    Layer().transitions = {Link("Once", "Loop", {}, 1.0f)};
    Start();
    Observe();
    h.Step(7);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Once"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Action"));
    EXPECT_FALSE(animator->GetCurrentStateInfo(0).loop);
    // A frame is 0.0625 / 0.5 = 0.125 of the clip, so seven frames give 0.875 and the eighth lands
    // exactly on the exit time.
    EXPECT_FLOAT_EQ(Time(), 0.875f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).length, 0.5f);
    EXPECT_NEAR(BoneX(), 0.875f, 1e-5f);

    // Drops the enter and the updates of the first seven frames, leaving the frame of the switch
    // alone.
    log.clear();
    times.clear();
    h.Step();
    // The whole switch happens in one frame, and the state left gets no update of its own in it.
    // Its exit reports the time it reached, 1, while the new state enters at 0.
    EXPECT_EQ(log, (std::vector<std::string>{"exit Once", "enter Loop", "update Loop"}));
    EXPECT_FLOAT_EQ(times[0], 1.0f);
    EXPECT_FLOAT_EQ(times[1], 0.0f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Loop"));
}

TEST_F(AnimStateTest, WithoutATransitionAOneShotHoldsItsLastPoseWhileItsTimeGrows) {
    Layer().states = {StateOf("Once", AddClip(SlideClip(0.5f, false)))};
    Start();
    Observe();
    h.Step(20);
    // 20 frames of 0.125 each: the time counts on beyond 1 while the pose stays at the last key.
    EXPECT_FLOAT_EQ(Time(), 2.5f);
    EXPECT_FLOAT_EQ(BoneX(), 1.0f);
    EXPECT_EQ(log.front(), "enter Once");
    EXPECT_EQ(log.size(), 21u);  // one enter, then an update every frame
    EXPECT_FLOAT_EQ(times.back(), 2.5f);
}

TEST_F(AnimStateTest, ALoopingStateCountsPassesAndWrapsItsPose) {
    Layer().states = {StateOf("Loop", AddClip(SlideClip(1, true)))};
    Start();
    h.Step(36);  // 2.25 passes
    const auto info = animator->GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 2.25f);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(BoneX(), 0.25f, 1e-5f);
}

TEST_F(AnimStateTest, ADisabledAnimatorKeepsItsStateAndResumesFromIt) {
    controller.EditParameters() = {Param("Go", Type::Trigger), Param("Level", Type::Int, 3)};
    Layer().states = {StateOf("Loop", AddClip(SlideClip(1, true))), StateOf("Once", AddClip(SlideClip(2, false)))};
    Layer().transitions = {Link("Loop", "Once", {When("Go", Mode::If)})};
    Start();
    h.Step();
    animator->SetTrigger("Go");
    h.Step(5);  // in Once since the second frame: 4 frames of 2 s = 0.125
    ASSERT_TRUE(animator->GetCurrentStateInfo(0).IsName("Once"));
    EXPECT_FLOAT_EQ(Time(), 0.125f);
    animator->SetInteger("Level", 7);

    animator->SetEnabled(false);
    // A position the clip never gives, so a write by the disabled animator would show.
    bone->GetTransform().SetLocalPosition({9, 0, 0});
    h.Step(30);
    EXPECT_FLOAT_EQ(Time(), 0.125f);
    EXPECT_FLOAT_EQ(BoneX(), 9.0f);  // nothing is written while disabled

    animator->SetEnabled(true);
    h.Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Once"));
    // One frame of the 2 s clip adds 0.03125 to the 0.125 held while disabled. The 30 frames in
    // between do not count.
    EXPECT_FLOAT_EQ(Time(), 0.15625f);
    EXPECT_EQ(animator->GetInteger("Level"), 7);
    EXPECT_NEAR(BoneX(), 0.15625f, 1e-5f);
}

TEST_F(AnimStateTest, WhenAskedNotToKeepItsStateDisablingStartsItOver) {
    controller.EditParameters() = {Param("Level", Type::Int, 3)};
    Layer().states = {StateOf("Loop", AddClip(SlideClip(1, true))), StateOf("Once", AddClip(SlideClip(2, false)))};
    Start();
    animator->SetKeepStateOnDisable(false);
    // Moves off the first state and, on the next line, off the default value, so that starting
    // over can be told from keeping.
    animator->Play("Once");
    animator->SetInteger("Level", 7);
    h.Step(4);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // Checked without a step in between: the reset is already visible once the animator is enabled
    // again. It goes to the first state in the layer and to the declared default.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Loop"));
    EXPECT_EQ(animator->GetInteger("Level"), 3);
}

TEST_F(AnimStateTest, PlayJumpsByShortOrFullNameAndIgnoresUnknownStates) {
    Layer().name = "Body";
    Layer().states = {StateOf("Loop", AddClip(SlideClip(1, true))), StateOf("Once", AddClip(SlideClip(1, false)))};
    Start();
    h.Step();
    // The full name is the layer's name, a dot and the state's name. The last argument is the
    // normalised time to start from, so one frame later the 1 s clip stands at 0.5 + 0.0625 =
    // 0.5625.
    animator->Play("Body.Once", -1, 0.5f);
    h.Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Once"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Body.Once"));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).fullPathHash, Engine::Animator::StringToHash("Body.Once"));
    EXPECT_FLOAT_EQ(Time(), 0.5625f);
    // An unknown name leaves the current state playing.
    animator->Play("Nowhere");
    h.Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Once"));
}

// The value given to the blend parameter and the bone position it should lead to.
struct BlendCase {
    float speed;
    float x;
};

class AnimBlendTest : public AnimatorTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AnimBlendTest, ABlendWeighsItsTwoNearestClipsByTheParameter) {
    controller.EditParameters() = {Param("Speed", Type::Float)};
    // The state's clip stays null, as a controller accepts either a clip or a blend but not both.
    AnimatorController::State blend;
    blend.name = "Move";
    blend.blendParameter = "Speed";
    // Listed out of order on purpose; each clip holds the bone at its own x.
    blend.blend = {{AddClip(SlideClip(1, true, 10, 10)), 2}, {AddClip(SlideClip(1, true, 0, 0)), 0},
                   {AddClip(SlideClip(1, true, 4, 4)), 1}};
    Layer().states = {blend};
    Start();
    animator->SetFloat("Speed", GetParam().speed);
    h.Step();
    EXPECT_NEAR(BoneX(), GetParam().x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AnimWeights, AnimBlendTest,
                         ::testing::Values(BlendCase{-1, 0}, BlendCase{0, 0}, BlendCase{0.25f, 1}, BlendCase{1, 4},
                                           BlendCase{1.5f, 7}, BlendCase{2, 10}, BlendCase{5, 10}));

TEST_F(AnimStateTest, ABlendOfClipsOfDifferentLengthsPlaysAtTheirWeightedLength) {
    controller.EditParameters() = {Param("Speed", Type::Float, 0.5f)};
    AnimatorController::State blend;
    blend.name = "Move";
    blend.blendParameter = "Speed";
    blend.blend = {{AddClip(SlideClip(1, true)), 0}, {AddClip(SlideClip(3, true)), 1}};
    Layer().states = {blend};
    Start();
    h.Step(8);
    // At 0.5 both clips weigh a half, so the length is 0.5 * 1 + 0.5 * 3 = 2 s, and eight frames,
    // 0.5 s, are a quarter of it.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).length, 2.0f);
    EXPECT_FLOAT_EQ(Time(), 0.25f);
}

TEST_F(AnimStateTest, DestroyedOrRenamedBonesAreFoundAgainByTheirPath) {
    Layer().states = {StateOf("Loop", AddClip(SlideClip(1, true)))};
    Start();
    h.Step(4);
    EXPECT_EQ(animator->BoundBoneCount(), 1);
    Engine::DestroyNow(bone);
    // The fixture's pointer is replaced too, since BoneX reads through it and the old object is
    // gone.
    bone = Engine::SceneObject::Create("Bone", rig);
    h.Step(4);
    // Eight frames in all: losing the bone did not restart the state's clock.
    EXPECT_NEAR(BoneX(), 0.5f, 1e-5f);

    // A bone renamed away no longer answers to its path; the object that now does is driven instead.
    bone->SetName("Other");
    Engine::SceneObject* replacement = Engine::SceneObject::Create("Bone", rig);
    // Marks the renamed object, so the last check can tell that the animator has let go of it.
    bone->GetTransform().SetLocalPosition({7, 0, 0});
    h.Step();
    EXPECT_NEAR(replacement->GetTransform().LocalPosition().x, 0.5625f, 1e-5f);
    EXPECT_FLOAT_EQ(BoneX(), 7.0f);
}

}  // namespace
