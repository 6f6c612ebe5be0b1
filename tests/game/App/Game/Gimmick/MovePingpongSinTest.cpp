// Sine motion in the play plane: its phase, its rest offset, and when it holds still.
#include <gtest/gtest.h>

#include <cmath>

#include "GimmickFixture.h"
#include "game/App/Game/Gimmick/MovePingpongSin.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Engine::Vector3;
using Tessera::App::Game::Gimmick::MovePingpongSin;

namespace {

// The tests share one motion rule: an axis swings half its range to either side on a sine of its
// period, shifted so that the start phase falls on the designed position.
class MovePingpongSinTest : public GimmickTestBase {
protected:
    // A mover at `at`, with its floating body on the mover itself or on a child at `childOffset`.
    MovePingpongSin* MakeMover(Vector3 at, nlohmann::json fields, bool onChild = false,
                               Vector3 childOffset = {0, 0, 0}) {
        mover = Engine::SceneObject::Create("Mover");
        mover->GetTransform().SetPosition(at);
        // These members describe the latest mover only. A test that makes two must save the first
        // body's object before the second call.
        bodyObject = mover;
        if (onChild) {
            bodyObject = Engine::SceneObject::Create("Body", mover);
            bodyObject->GetTransform().SetLocalPosition(childOffset);
        }
        body = bodyObject->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        bodyObject->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        auto* sin = mover->AddComponent<MovePingpongSin>();
        // The fields are set before the next harness step, so the mover's first frame already sees
        // them.
        for (auto& [k, v] : fields.items()) GameTest::SetField(sin, k, v);
        return sin;
    }
    Vector3 BodyAt() const { return bodyObject->GetTransform().Position(); }
    Engine::SceneObject* mover = nullptr;
    Engine::SceneObject* bodyObject = nullptr;
    Engine::RigidBody* body = nullptr;
};

TEST_F(MovePingpongSinTest, WithoutPeriodsTheBodyRestsAtItsOffsetOnThePlayPlane) {
    Play();
    // The expected rest point is the mover's position plus the child's offset: 1 + 0.3 = 1.3 and 2
    // - 0.2 = 1.8. The depths would add up to 0.9, but the body is brought to z 0.
    MakeMover({1, 2, 0.5f}, {{"_Range", {3, 3}}, {"_Sec", {0, 0}}}, true, {0.3f, -0.2f, 0.4f});
    for (int i = 0; i < 20; ++i) {
        harness.Step();
        ASSERT_NEAR(BodyAt().x, 1.3f, 1e-5f) << "frame " << i;
        ASSERT_NEAR(BodyAt().y, 1.8f, 1e-5f) << "frame " << i;
        ASSERT_NEAR(BodyAt().z, 0, 1e-5f) << "frame " << i;
    }
}

TEST_F(MovePingpongSinTest, SwingsThroughItsDesignedPositionFromTheStartPhase) {
    Play();
    // A quarter into a 1 s period: the path's peak, half the range out, is the designed position.
    MakeMover({0, 1, 0}, {{"_Range", {2, 0}}, {"_Sec", {1, 0}}, {"_StartPos", 0.25}});
    // One frame is 0.02 of the period, so the body has dropped by 1 - cos(7.2 degrees), about
    // 0.008, which is inside the 0.01 allowed.
    harness.Step();
    EXPECT_NEAR(BodyAt().x, 0, 0.01f) << "one step past the peak";
    // Half a period on, the far side.
    harness.StepSeconds(0.5);
    // The path's centre lies at -1, one unit below the peak, so the far side is at -2.
    EXPECT_NEAR(BodyAt().x, -2, 0.02f);
    EXPECT_NEAR(BodyAt().y, 1, 1e-5f) << "the second axis has no period";
}

TEST_F(MovePingpongSinTest, TheAngleTurnsThePathInThePlane) {
    Play();
    MakeMover({0, 0, 0}, {{"_Range", {2, 0}}, {"_Sec", {1, 0}}, {"_Angle", 90}});
    // A quarter period from phase 0 reaches the peak, half of range 2, so one unit out. The 90
    // degree angle puts that unit on y, and the check accepts either direction.
    harness.StepSeconds(0.25);
    EXPECT_NEAR(BodyAt().x, 0, 0.02f);
    EXPECT_NEAR(std::fabs(BodyAt().y), 1, 0.02f);
}

TEST_F(MovePingpongSinTest, RandomStartsBeginAtTheDesignedPositionEachAtItsOwnPhase) {
    Play();
    MakeMover({0, 1, 0}, {{"_Range", {2, 0}}, {"_Sec", {1, 0}}, {"_IsRandomStart", true}});
    Engine::SceneObject* firstBody = bodyObject;
    MakeMover({0, 3, 0}, {{"_Range", {2, 0}}, {"_Sec", {1, 0}}, {"_IsRandomStart", true}});
    harness.Step();
    // The fastest part of the swing covers about 2 * pi * 0.02 = 0.13 in a frame, so 0.15 holds
    // whatever phase was drawn.
    EXPECT_NEAR(firstBody->GetTransform().Position().x, 0, 0.15f) << "one step from where it was put";
    EXPECT_NEAR(BodyAt().x, 0, 0.15f);
    harness.StepSeconds(0.2);
    // Range and period are the same for both, so only different phases can set them apart.
    EXPECT_GT(std::fabs(firstBody->GetTransform().Position().x - BodyAt().x), 0.01f)
        << "two draws, two phases";
}

// The sign has no rigid body, so the mover has to shift its own transform. The parameter says
// whether it stays enabled.
class SinWithoutBody : public MovePingpongSinTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SinWithoutBody, MovesItsOwnObjectOnlyWhileEnabled) {
    const bool enabled = GetParam();
    Play();
    Engine::SceneObject* sign = Engine::SceneObject::Create("Sign");
    sign->GetTransform().SetPosition({0, 1, 0});
    auto* sin = sign->AddComponent<MovePingpongSin>();
    GameTest::SetField(sin, "_Range", {2, 0});
    GameTest::SetField(sin, "_Sec", {1, 0});
    // One frame runs while enabled in both cases, so the disabled case tests stopping a motion
    // already under way.
    harness.Step();
    sin->SetEnabled(enabled);
    const float at = sign->GetTransform().Position().x;
    // Enabled, the phase goes from 0.02 to 0.27 of the period and x from about 0.13 to 0.99, well
    // over the 0.5 asked for.
    harness.StepSeconds(0.25);
    if (enabled)
        EXPECT_GT(sign->GetTransform().Position().x - at, 0.5f) << "on its way to half the range out";
    else
        EXPECT_EQ(sign->GetTransform().Position().x, at) << "held where it was switched off";
}

INSTANTIATE_TEST_SUITE_P(Table, SinWithoutBody, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Enabled" : "Disabled"; });

TEST_F(MovePingpongSinTest, AKinematicBodyIsNotMoved) {
    Play();
    // After 0.5 s the 1 s swing would be crossing its start again, so the 0.7 s swing on y is the
    // one that would show movement.
    MakeMover({0, 1, 0}, {{"_Range", {2, 2}}, {"_Sec", {1, 0.7}}});
    body->SetIsKinematic(true);
    harness.StepSeconds(0.5);
    EXPECT_NEAR(BodyAt().x, 0, 1e-5f);
    EXPECT_NEAR(BodyAt().y, 1, 1e-5f);
}

TEST_F(MovePingpongSinTest, MovesOnTheTitleAndHoldsTheBodyStillOnceTheStageIsOver) {
    GameController* gc = Play();
    gc->SetStatus(GameStatus::Top);
    MakeMover({0, 1, 0}, {{"_Range", {2, 0}}, {"_Sec", {1, 0}}});
    harness.StepSeconds(0.2);
    EXPECT_GT(BodyAt().x, 0.5f) << "the title shows the stage moving";
    gc->SetStatus(GameStatus::GameOver);
    // A push of 3 units a second would carry the body 0.06 in a single frame. The exact comparison
    // below therefore needs the velocity cleared before physics first moves the body.
    body->SetVelocity({3, 0, 0});
    const Vector3 held = BodyAt();
    harness.StepSeconds(0.3);
    EXPECT_EQ(BodyAt(), held);
    EXPECT_EQ(body->Velocity(), Vector3(0, 0, 0));
}

}  // namespace
