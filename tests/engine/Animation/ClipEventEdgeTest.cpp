// Events at the very ends of a one-shot clip, and which clip of a blend carries the events.
#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace AnimTest;
using Type = AnimatorController::ParameterType;

namespace {

AnimationClip::Event EventAt(float time, std::string name) {
    AnimationClip::Event e;
    e.time = time;
    e.name = std::move(name);
    return e;
}

struct EdgeCase {
    const char* name;
    float time;      // of the event on a 1 s one-shot clip
    int firstFrame;  // the frame (of 1/16 s) whose step covers it
};

class AnimOneShotEventTest : public AnimatorTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(AnimOneShotEventTest, FiresOnceInTheStepThatCoversItsTime) {
    auto clip = SlideClip(1, false);
    clip->AddEvent(EventAt(GetParam().time, "Mark"));
    Layer().states = {StateOf("Once", AddClip(std::move(clip)))};
    Start();
    auto* recorder = rig->AddComponent<EventRecorder>();
    h.Step(GetParam().firstFrame - 1);
    EXPECT_TRUE(recorder->calls.empty());
    h.Step();
    EXPECT_EQ(recorder->calls.size(), 1u);
    h.Step(40);
    EXPECT_EQ(recorder->calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AnimEdges, AnimOneShotEventTest,
                         ::testing::Values(EdgeCase{"Start", 0, 1}, EdgeCase{"Middle", 0.5f, 9}, EdgeCase{"End", 1, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// The step that brings a one-shot to its end also fires an exit-time transition out of it; an event at the
// very end must not be lost with the state.
class AnimEndEventTest : public AnimatorTest {};

TEST_F(AnimEndEventTest, AnEventAtTheEndOfAOneShotFiresWhenAnExitTimeLeavesItThere) {
    auto clip = SlideClip(1, false);
    clip->AddEvent(EventAt(1, "Done"));
    Layer().states = {StateOf("Once", AddClip(std::move(clip))), StateOf("Idle", AddClip(SlideClip(1, true)))};
    Layer().transitions = {Link("Once", "Idle", {}, 1.0f)};
    Start();
    auto* recorder = rig->AddComponent<EventRecorder>();
    h.Step(16);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].name, "Done");
}

struct BlendEventCase {
    float speed;
    const char* fired;
};

class AnimBlendEventTest : public AnimatorTest, public ::testing::WithParamInterface<BlendEventCase> {};

TEST_P(AnimBlendEventTest, OnlyTheHeavierClipOfABlendFiresItsEvents) {
    controller.EditParameters() = {Param("Speed", Type::Float)};
    auto walk = SlideClip(1, true);
    walk->AddEvent(EventAt(0.5f, "WalkStep"));
    auto run = SlideClip(1, true);
    run->AddEvent(EventAt(0.5f, "RunStep"));
    AnimatorController::State blend;
    blend.name = "Move";
    blend.blendParameter = "Speed";
    blend.blend = {{AddClip(std::move(walk)), 0}, {AddClip(std::move(run)), 1}};
    Layer().states = {blend};
    Start();
    animator->SetFloat("Speed", GetParam().speed);
    auto* recorder = rig->AddComponent<EventRecorder>();
    h.Step(16);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0].name, GetParam().fired);
}

INSTANTIATE_TEST_SUITE_P(AnimWeights, AnimBlendEventTest,
                         ::testing::Values(BlendEventCase{0, "WalkStep"}, BlendEventCase{0.3f, "WalkStep"},
                                           BlendEventCase{0.7f, "RunStep"}, BlendEventCase{1, "RunStep"}));

}  // namespace
