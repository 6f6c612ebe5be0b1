// Parameters: the documented hash, declared and undeclared names, types, defaults and controller errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/Assets/AssetError.h"
#include "engine/Core/Log.h"

using namespace AnimTest;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;
using Engine::Animator;

namespace {

// Checks how an animator looks up, reads and writes its parameters, and how a controller with a
// fault is turned down. A parameter is addressed by its name or by the hash of that name, and both
// lead to the same value. The fixtures fill the controller before handing it to the animator,
// which then starts from the declared defaults. The error cases start from a valid controller,
// break one thing in it, and expect an exception from Prepare but just a log line from the
// animator.
TEST(AnimHash, IsThirtyTwoBitFnv1a) {
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("")), 0x811c9dc5u);
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("foobar")), 0xbf9cf968u);
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
}

// Gives its tests one parameter of each type, on a controller with a single looping state.
class AnimParameterTest : public AnimatorTest {
protected:
    void Declare() {
        // The float, int and bool have defaults other than zero, so a value that was lost or
        // overwritten with zero shows up in the checks. The trigger starts unset.
        controller.EditParameters() = {Param("Speed", Type::Float, 1.5f), Param("Caught", Type::Int, 2),
                                       Param("Grounded", Type::Bool, 1), Param("Jump", Type::Trigger)};
        Layer().states = {StateOf("Idle", AddClip(SlideClip(1, true)))};
        Start();
    }
};

TEST_F(AnimParameterTest, DeclaredParametersAreListedWithTheirTypesAndStartAtTheirDefaults) {
    Declare();
    const auto& params = animator->Parameters();
    ASSERT_EQ(params.size(), 4u);
    // The list keeps the order of declaration, so index 1 is the second parameter declared.
    EXPECT_EQ(params[1].name, "Caught");
    EXPECT_EQ(params[1].type, Type::Int);
    EXPECT_EQ(params[1].hash, Animator::StringToHash("Caught"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Caught"), 2);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimParameterTest, NamesAndHashesAddressTheSameParameter) {
    Declare();
    const int id = Animator::StringToHash("Speed");
    EXPECT_TRUE(animator->HasParameter(id));
    // Written by hash and read by name, then the other way round, so two separate stores behind
    // the overloads would be noticed.
    animator->SetFloat(id, 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3);
    animator->SetFloat("Speed", 4);
    EXPECT_FLOAT_EQ(animator->GetFloat(id), 4);
}

TEST_F(AnimParameterTest, UndeclaredOrMistypedWritesChangeNothing) {
    Declare();
    EXPECT_FALSE(animator->HasParameter("MoveSpeed"));
    // Names are case-sensitive: "Speed" is declared, "speed" is not.
    EXPECT_FALSE(animator->HasParameter("speed"));
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("Caught"), Type::Int));
    // With a type given, the name alone is not enough; the declared type has to match too.
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Caught"), Type::Float));

    animator->SetFloat("MoveSpeed", 9);
    // Reading an undeclared float gives 0, not the 9 just written. The count of 4 at the end shows
    // that the write did not add a parameter either.
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0);
    // Each of these setters is for another type than the parameter was declared with. A write that
    // got through would turn Speed into 9, Caught into 0 or Jump into true.
    animator->SetInteger("Speed", 9);  // Speed is a float
    animator->SetBool("Caught", false);
    animator->SetTrigger("Grounded");
    animator->SetFloat("Jump", 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Caught"), 2);
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_EQ(animator->Parameters().size(), 4u);
}

TEST(AnimNoController, AnAnimatorWithoutControllerDeclaresNothingAndReportsNoState) {
    Engine::Testing::Harness h(Options());
    auto* animator = Engine::SceneObject::Create("Rig")->AddComponent<Animator>();
    h.Step(3);
    EXPECT_TRUE(animator->Parameters().empty());
    EXPECT_FALSE(animator->HasParameter("Speed"));
    EXPECT_FALSE(animator->GetCurrentStateInfo(0).IsValid());
    EXPECT_FALSE(animator->GetCurrentStateInfo(0).IsName(""));
    EXPECT_FALSE(animator->IsInTransition(0));
    // Nothing can be read back from these two calls; the test passes if they return normally.
    animator->SetTrigger("Action");  // harmless
    animator->Play("Idle");
}

// One way to break a controller: spoil edits a valid one in place, and message is a part of the
// error text that must come out. The lambdas capture nothing, which is what lets them convert to a
// plain function pointer.
struct BadController {
    const char* name;
    void (*spoil)(AnimatorController&);
    const char* message;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from AnimatorTest.
class AnimControllerErrorTest : public AnimatorTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(AnimControllerErrorTest, PreparingNamesTheFaultyEntry) {
    controller.SetName("Animation/Broken");
    controller.EditParameters() = {Param("Speed", Type::Float), Param("Go", Type::Trigger)};
    // Two states and one triggered transition form the valid starting point; the spoilers reach
    // into it by index, so its order and sizes matter to them.
    Layer().states = {StateOf("A", AddClip(SlideClip(1, true))), StateOf("B", AddClip(SlideClip(1, true)))};
    Layer().transitions = {Link("A", "B", {When("Go", Mode::If)})};
    GetParam().spoil(controller);
    try {
        // Reached when Prepare accepts the broken controller.
        controller.Prepare();
        FAIL() << "expected an error";
    } catch (const Engine::AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Animation/Broken"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
    // An animator given the broken controller logs it and stays inert instead of failing.
    std::vector<std::string> lines;
    // The sink is set after the direct Prepare call, so the lines counted are those from
    // SetController and the step. One line is expected for both together: the fault is not logged
    // again on the frame.
    Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    animator->SetController(&controller);
    h.Step();
    // The sink refers to the local lines, so it is removed before the ASSERT below, which can
    // leave the function early.
    Engine::Log::SetSink({});
    EXPECT_FALSE(animator->GetCurrentStateInfo(0).IsValid());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Animation/Broken"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AnimFaults, AnimControllerErrorTest, ::testing::Values(
    BadController{"UndeclaredParameter", [](AnimatorController& c) { c.EditLayers()[0].transitions[0].conditions[0].parameter = "Gone"; },
                  "transitions[0].conditions[0]: no parameter named \"Gone\""},
    BadController{"UnknownTarget", [](AnimatorController& c) { c.EditLayers()[0].transitions[0].to = "Z"; },
                  "transitions[0].to: no state named \"Z\""},
    BadController{"ModeDoesNotFitType", [](AnimatorController& c) { c.EditLayers()[0].transitions[0].conditions[0].mode = Mode::Greater; },
                  "does not apply"},
    BadController{"NeitherConditionNorExitTime", [](AnimatorController& c) { c.EditLayers()[0].transitions[0].conditions.clear(); },
                  "needs conditions or an exit time"},
    BadController{"DuplicateParameter", [](AnimatorController& c) { c.EditParameters()[1].name = "Speed"; },
                  "declared twice"},
    BadController{"BlendOnATrigger", [](AnimatorController& c) {
                      // State B's clip moves into a blend entry and is then cleared, so that the
                      // clip-and-blend rule is not broken as well. What is left is the parameter:
                      // "Go" exists but is a trigger.
                      auto& s = c.EditLayers()[0].states[1];
                      s.blend = {{s.clip, 0}};
                      s.clip = nullptr;
                      s.blendParameter = "Go";
                  }, "must be a float"},
    BadController{"ClipAndBlend", [](AnimatorController& c) {
                      // Here the clip stays set beside the blend, and "Speed" is a declared float,
                      // so the pair of clip and blend is the one fault.
                      auto& s = c.EditLayers()[0].states[1];
                      s.blend = {{s.clip, 0}};
                      s.blendParameter = "Speed";
                  }, "either one clip or a blend"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
