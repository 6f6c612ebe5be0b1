// Cross-fades: the blend weight over the fade, where the target starts, what the observer hears while
// fading and when a fade is cut short, and conditions that keep holding during a fade.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/Animation/AnimatorStateObserver.h"

using namespace AnimTest;
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;
using Engine::AnimatorStateObserver;

namespace {

// Tests read a fade in two ways. Because the clips hold the bone still, its x is the weighted mix
// of the two states and so shows the blend weight; and Observe turns the observer's enter, update
// and exit notifications into text entries in log, which Count tallies. Tests that need the log
// call Observe after Start and before the first step, which is early enough to hear the entry into
// A. With 1/16 s frames, a 0.5 s fade takes eight steps after the one that fires it.
class AnimFadeTest : public AnimatorTest {
protected:
    // States A, B, C on looping clips holding the bone at x = 0, 2 and 4.
    void ThreeStates() {
        Layer().states = {StateOf("A", AddClip(SlideClip(1, true, 0, 0))), StateOf("B", AddClip(SlideClip(1, true, 2, 2))),
                          StateOf("C", AddClip(SlideClip(1, true, 4, 4)))};
    }
    const char* Name(const Engine::AnimatorStateInfo& info) const {
        for (const char* n : {"A", "B", "C"})
            if (info.IsName(n)) return n;
        return "?";
    }
    void Observe() {
        auto* observer = rig->AddComponent<AnimatorStateObserver>();
        observer->OnStateEnterAsObservable().Subscribe([this](const auto& e) { log.push_back(std::string("enter ") + Name(e.info)); });
        observer->OnStateUpdateAsObservable().Subscribe([this](const auto& e) { log.push_back(std::string("update ") + Name(e.info)); });
        observer->OnStateExitAsObservable().Subscribe([this](const auto& e) { log.push_back(std::string("exit ") + Name(e.info)); });
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    bool In(const char* state) const { return animator->GetCurrentStateInfo(0).IsName(state); }
    std::vector<std::string> log;
};

struct WeightCase {
    // Counted from the step after the one that fires the transition, so frame 1 is already 1/8 of
    // the way.
    int frames;  // into a 0.5 s fade from A (x = 0) to B (x = 2)
    float x;
    bool fading;
};

class AnimFadeWeightTest : public AnimFadeTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(AnimFadeWeightTest, ThePoseMovesLinearlyFromSourceToTargetOverTheDuration) {
    ThreeStates();
    controller.EditParameters() = {Param("Go", Type::Trigger)};
    Layer().transitions = {Link("A", "B", {When("Go", Mode::If)}, -1, 0.5f)};
    Start();
    h.Step();
    animator->SetTrigger("Go");
    h.Step();  // the fade starts at the end of this step
    h.Step(GetParam().frames);
    // The weight of B is frames / 8 until the fade ends, so x = 2 * frames / 8: one frame gives
    // 0.25 and six give 1.5.
    EXPECT_NEAR(BoneX(), GetParam().x, 1e-4f);
    EXPECT_EQ(animator->IsInTransition(0), GetParam().fading);
}

// Frames 7 and 8 bracket the end: at 7 the fade is still on, at 8 B stands alone and
// IsInTransition is already false. Frame 12 checks that the pose then stays at 2.
INSTANTIATE_TEST_SUITE_P(AnimFrames, AnimFadeWeightTest,
                         ::testing::Values(WeightCase{1, 0.25f, true}, WeightCase{2, 0.5f, true}, WeightCase{6, 1.5f, true},
                                           WeightCase{7, 1.75f, true}, WeightCase{8, 2.0f, false}, WeightCase{12, 2.0f, false}));

struct OffsetCase {
    const char* name;
    // Zero makes the transition a cut, with B current at once; above zero B is the next state
    // until the fade ends.
    float duration;
};

class AnimOffsetTest : public AnimFadeTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(AnimOffsetTest, TheTargetStartsAtTheTransitionsOffset) {
    ThreeStates();
    controller.EditParameters() = {Param("Go", Type::Trigger)};
    AnimatorController::Transition t = Link("A", "B", {When("Go", Mode::If)}, -1, GetParam().duration);
    t.offset = 0.25f;
    Layer().transitions = {t};
    Start();
    h.Step(3);
    animator->SetTrigger("Go");
    h.Step();
    const auto target = GetParam().duration > 0 ? animator->GetNextStateInfo(0) : animator->GetCurrentStateInfo(0);
    ASSERT_TRUE(target.IsName("B"));
    // B appears exactly at its offset because the step that fires the transition does not also
    // advance it. The following step adds one frame, 0.25 + 0.0625 = 0.3125.
    EXPECT_FLOAT_EQ(target.normalizedTime, 0.25f);
    h.Step();
    const auto later = GetParam().duration > 0 ? animator->GetNextStateInfo(0) : animator->GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(later.normalizedTime, 0.25f + 0.0625f);
}

INSTANTIATE_TEST_SUITE_P(AnimKinds, AnimOffsetTest,
                         ::testing::Values(OffsetCase{"Cut", 0}, OffsetCase{"Fade", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimFadeTest, BothStatesAreUpdatedEveryFrameOfAFade) {
    ThreeStates();
    controller.EditParameters() = {Param("Go", Type::Trigger)};
    Layer().transitions = {Link("A", "B", {When("Go", Mode::If)}, -1, 0.5f)};
    Start();
    Observe();
    h.Step();
    animator->SetTrigger("Go");
    h.Step();
    log.clear();
    h.Step(4);
    EXPECT_EQ(Count("update A"), 4);
    EXPECT_EQ(Count("update B"), 4);
    h.Step(4);  // the fade ends in the last of these
    EXPECT_EQ(Count("exit A"), 1);
    // In the eighth step A reports its exit instead of an update, hence 7 updates against 8 for B,
    // which goes on as the current state.
    EXPECT_EQ(Count("update A"), 7);
    EXPECT_EQ(Count("update B"), 8);
}

// A fade from A to B cut short by a jump to C: every state entered is exited exactly once.
struct CutCase {
    const char* name;
    void (*cut)(Engine::Animator& animator);
};

class AnimFadeCutTest : public AnimFadeTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(AnimFadeCutTest, EveryStateLeftBehindReportsItsExit) {
    ThreeStates();
    controller.EditParameters() = {Param("Go", Type::Trigger), Param("Dead", Type::Bool)};
    Layer().transitions = {Link("A", "B", {When("Go", Mode::If)}, -1, 0.5f)};
    Layer().anyStateTransitions = {Link("", "C", {When("Dead", Mode::If)})};
    Start();
    Observe();
    h.Step();
    animator->SetTrigger("Go");
    // The first step starts the fade and the other two advance it, so the cut lands a quarter of
    // the way in.
    h.Step(3);
    ASSERT_TRUE(animator->IsInTransition(0));
    GetParam().cut(*animator);
    h.Step(3);
    EXPECT_TRUE(In("C"));
    EXPECT_FALSE(animator->IsInTransition(0));
    for (const char* s : {"A", "B"}) {
        EXPECT_EQ(Count(std::string("enter ") + s), 1) << s;
        // B was entered as the fade's target, so it owes an exit even though it never became the
        // current state.
        EXPECT_EQ(Count(std::string("exit ") + s), 1) << s;
    }
    // In the AnyState case Dead stays true, so a single entry also shows that C is not entered
    // again from itself.
    EXPECT_EQ(Count("enter C"), 1);
    EXPECT_EQ(Count("exit C"), 0);
    EXPECT_NEAR(BoneX(), 4.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AnimCuts, AnimFadeCutTest,
    ::testing::Values(CutCase{"AnyState", [](Engine::Animator& a) { a.SetBool("Dead", true); }},
                      CutCase{"Play", [](Engine::Animator& a) { a.Play("C"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A condition that goes on holding during the fade it started fires that transition only once.
struct HeldCase {
    const char* name;
    bool anyState;
};

class AnimHeldConditionTest : public AnimFadeTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(AnimHeldConditionTest, AHeldConditionStartsOneFadeThatRunsItsCourse) {
    ThreeStates();
    controller.EditParameters() = {Param("Open", Type::Bool)};
    const AnimatorController::Transition t = Link(GetParam().anyState ? "" : "A", "B", {When("Open", Mode::If)}, -1, 0.5f);
    (GetParam().anyState ? Layer().anyStateTransitions : Layer().transitions) = {t};
    Start();
    Observe();
    h.Step();
    // Unlike a trigger, a bool is not used up by firing, so the condition holds again in every
    // step of the fade.
    animator->SetBool("Open", true);
    h.Step();  // the fade starts here
    h.Step(7);
    EXPECT_TRUE(animator->IsInTransition(0));
    // A restart would throw B's time back to its start; 7/16 = 0.4375 shows it has run since the
    // fade began.
    EXPECT_FLOAT_EQ(animator->GetNextStateInfo(0).normalizedTime, 7 * 0.0625f);
    h.Step();
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("B"));
    // B keeps the time it gathered while fading in and is not restarted on becoming current: 8/16
    // = 0.5.
    EXPECT_FLOAT_EQ(Time(), 8 * 0.0625f);
    EXPECT_EQ(Count("enter B"), 1);
    EXPECT_NEAR(BoneX(), 2.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AnimSources, AnimHeldConditionTest,
                         ::testing::Values(HeldCase{"FromState", false}, HeldCase{"FromAnyState", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
