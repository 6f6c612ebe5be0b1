/*
 * Drives a fade component through simulated time and checks its alpha, callbacks and state flags.
 * The fixture puts the component on an object of its own, and the tests alternate fade calls with
 * harness steps, because the alpha moves only as frames run.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Render/ScreenPasses.h"
#include "engine/Testing/Harness.h"
#include "game/Core/FadeManager.h"

using Tessera::Core::FadeManager;

namespace {

class FadeManagerTest : public ::testing::Test {
protected:
    FadeManagerTest() {
        fade = Engine::SceneObject::Create("Fade")->AddComponent<FadeManager>();
    }
    // A member, so it is built before the constructor body creates an object in it.
    Engine::Testing::Harness harness;
    FadeManager* fade;
};

TEST_F(FadeManagerTest, FadesOutOverItsSecondsCallsBackOnceAndStaysOpaque) {
    int done = 0;
    fade->BlackOut(1.0f, [&] { ++done; });
    EXPECT_FALSE(fade->IsTransition());
    harness.StepSeconds(0.5);
    EXPECT_NEAR(fade->FadeAlpha(), 0.5f, 0.02f);
    // 0.5 s plus 0.55 s runs slightly past the one-second fade, so frame rounding cannot leave it
    // unfinished.
    harness.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.0f);
    EXPECT_FALSE(fade->IsFading());
    harness.Step(10);
    EXPECT_EQ(done, 1);
    // The overlay is one full-screen quad of the fade's colour, drawn every frame after a fade-out.
    auto quads = Engine::ScreenPasses::Collect(harness.GetRuntime());
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads.back().color.a, 1.0f);
    EXPECT_FLOAT_EQ(quads.back().color.r, 0.0f);
}

TEST_F(FadeManagerTest, ASecondBlackOutRestartsUnlessTheFirstHadCompleted) {
    int first = 0, second = 0, third = 0;
    fade->BlackOut(1.0f, [&] { ++first; });
    harness.StepSeconds(0.5);
    fade->BlackOut(1.0f, [&] { ++second; });
    harness.StepSeconds(0.5);
    // A fade that had carried on would be near 1 after these 1.0 s in all; one restarted halfway
    // is near 0.5.
    EXPECT_LT(fade->FadeAlpha(), 0.6f) << "restarted from 0";
    harness.StepSeconds(0.6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    fade->BlackOut(1.0f, [&] { ++third; });
    EXPECT_EQ(third, 1) << "after a completed fade-out only the callback runs";
    EXPECT_FALSE(fade->IsFading());
}

TEST_F(FadeManagerTest, AZeroLengthFadeInClearsTheOverlayOnTheNextFrame) {
    fade->BlackOut(0, nullptr);
    harness.Step();
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.0f);
    fade->BlackIn(0, nullptr);
    harness.Step();
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.0f);
    EXPECT_TRUE(fade->IsTransition());
    fade->WhiteOut(0, nullptr);
    harness.Step();
    EXPECT_FLOAT_EQ(fade->GreyLevel(), 1.0f);
}

}  // namespace
