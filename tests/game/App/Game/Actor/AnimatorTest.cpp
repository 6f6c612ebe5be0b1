/*
 * Checks how the hostage's status, action, speed and the game's status reach the skin's animator,
 * as parameters and as the states they lead to. Some tests let the body fall and walk, others set
 * the provider's values directly to isolate one rule. Parameters driven by a status or action
 * change are read at once, with no frame between, while the walking speed and the current state
 * need stepped frames. Being caught, free or dead decides which changes get through at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "HostageFixture.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/App/Game/Actor/ActionData.h"
#include "game/App/Game/Actor/Mover.h"
#include "game/App/Game/Actor/SkinController.h"

namespace ActorTest {
namespace {

class AnimatorTest : public HostageFixture {
protected:
    // Game times at which the skin's "Caught" changed while stepping `seconds`.
    std::vector<double> CaughtSwitches(double seconds) {
        // Compares the parameter with its value one frame earlier, so each flip is recorded once,
        // at the time of the frame in which it was first seen.
        std::vector<double> at;
        int last = SkinAnimator()->GetInteger("Caught");
        const double end = Engine::Time::Now() + seconds;
        while (Engine::Time::Now() < end) {
            harness.Step();
            const int now = SkinAnimator()->GetInteger("Caught");
            if (now != last) at.push_back(Engine::Time::Now());
            last = now;
        }
        return at;
    }
    bool StateIs(const char* name) { return SkinAnimator()->GetCurrentStateInfo(0).IsName(name); }
};

TEST_F(AnimatorTest, HangingIdleSwitchesOnlyWhileCaughtFirstAfterOneAndAHalfSecondsThenEveryTwoToThree) {
    Spawn();
    Hold();
    const double caught = Engine::Time::Now();
    // Twelve seconds guarantee the four switches required below: even with the longest gaps, the
    // fourth comes at about 1.5 + 3 + 3 + 3 = 10.5 s.
    const std::vector<double> at = CaughtSwitches(12);
    ASSERT_GE(at.size(), 4u);
    EXPECT_NEAR(at[0] - caught, 1.5, 2.0 / 60);
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 2.0 - 1e-6) << "switch " << i;
        // A switch can fall up to one frame late, as it waits for the next step, but never early.
        // The upper limit therefore allows a sixtieth of a second more, and the lower one only
        // rounding.
        EXPECT_LE(at[i] - at[i - 1], 3.0 + 1.0 / 60 + 1e-6) << "switch " << i;
    }
    // The body follows the parameter: holding on at 0, kicking at 1.
    while (Engine::Time::Now() - at.back() < 0.5) harness.Step();
    // Half a second after a switch the transition has had time to finish, and the next switch is
    // at least 2 s away from the last, so parameter and state can be compared.
    EXPECT_TRUE(StateIs(SkinAnimator()->GetInteger("Caught") == 1 ? "HangKick" : "HangHold"));

    Release();
    ASSERT_TRUE(Prov()->IsFine());
    // Six seconds is twice the longest gap, so a timer still running after the release would show
    // up here.
    EXPECT_TRUE(CaughtSwitches(6).empty()) << "free actors do not fidget";
}

TEST_F(AnimatorTest, AnAnimatorWithoutCaughtNeverSwitchesAndStillTakesTheOtherParameters) {
    // An actor whose controller lacks "Caught": the parameter stays invalid and its value at 0.
    Engine::SceneObject* actor = Engine::SceneObject::Create("Actor");
    auto* prov = actor->AddComponent<Provider>();
    Engine::SceneObject* skin = Engine::SceneObject::Create("Skin", actor);
    auto* anim = skin->AddComponent<Engine::Animator>();
    anim->SetController(harness.GetRuntime().Assets().Load<Engine::AnimatorController>("Animation/Demo"));
    auto* driver = actor->AddComponent<Animator>();
    prov->Awake();  // the hub was added before the skin's animator existed
    harness.Step();
    prov->SetStatus(Status::Caught);
    // Well past the 1.5 s after which a caught actor with the parameter would have switched.
    harness.StepSeconds(8);
    EXPECT_FALSE(driver->Param().Caught.IsValid());
    EXPECT_EQ(driver->Param().Caught.Value, 0);
    prov->SetStatus(Status::Dead);
    EXPECT_TRUE(anim->GetBool("Dead"));
}

TEST_F(AnimatorTest, BouncingFiresReleaseOnceWhileGroundedFollowsEveryLanding) {
    Spawn();
    Prov()->SetStatus(Status::Caught);
    harness.Step();
    Release();
    // No frame has passed since the release, so the triggers are still up and can be read before a
    // transition consumes them.
    EXPECT_TRUE(SkinAnimator()->GetBool("Release"));
    EXPECT_TRUE(SkinAnimator()->GetBool("Release2"));
    EXPECT_FALSE(SkinAnimator()->GetBool("Grounded"));
    harness.StepSeconds(0.5);
    EXPECT_TRUE(StateIs("Fall"));
    SkinAnimator()->ResetTrigger("Release2");  // nothing in the controller consumes it

    // Two landings are needed: the first shows that Grounded follows the ground, the second that
    // it does so again without the release firing anew.
    for (int bounce = 0; bounce < 2; ++bounce) {
        Prov()->SetActionStatus(ActionStatus::Ground);
        EXPECT_TRUE(SkinAnimator()->GetBool("Grounded")) << "bounce " << bounce;
        harness.Step(2);
        Prov()->SetActionStatus(ActionStatus::Air);
        EXPECT_FALSE(SkinAnimator()->GetBool("Grounded")) << "bounce " << bounce;
        // Read just after going back to the air, the moment at which a release tied to the air
        // action alone would fire again.
        EXPECT_FALSE(SkinAnimator()->GetBool("Release")) << "bounce " << bounce;
        EXPECT_FALSE(SkinAnimator()->GetBool("Release2")) << "bounce " << bounce;
        harness.Step(2);
    }
}

TEST_F(AnimatorTest, ActionsOfAHeldActorMoveNoParameter) {
    Spawn();
    Prov()->SetStatus(Status::Caught);
    for (ActionStatus a : {ActionStatus::Air, ActionStatus::Jump, ActionStatus::Ground}) Prov()->SetActionStatus(a);
    // No frame is stepped after the actions, so a trigger set by mistake could not have been
    // consumed before these checks.
    EXPECT_FALSE(SkinAnimator()->GetBool("Release"));
    EXPECT_FALSE(SkinAnimator()->GetBool("Jump"));
    EXPECT_FALSE(SkinAnimator()->GetBool("Grounded"));

    Release();
    harness.Step();
    Prov()->SetActionStatus(ActionStatus::Gimmick);
    Prov()->SetActionStatus(ActionStatus::Jump);
    // The same Jump that was ignored while caught now sets its trigger, so it is the status that
    // holds the actions back.
    EXPECT_TRUE(SkinAnimator()->GetBool("Jump"));
    harness.StepSeconds(0.1);
    EXPECT_TRUE(StateIs("Jump"));
}

TEST_F(AnimatorTest, AFallLandsLevelAndTheWalkFeedsTheSpeed) {
    Floor(-3);
    Spawn();
    Release();
    harness.StepSeconds(0.5);
    EXPECT_TRUE(StateIs("Fall"));
    harness.StepSeconds(1.5);
    ASSERT_EQ(Prov()->GetActionStatus(), ActionStatus::Move);
    EXPECT_TRUE(SkinAnimator()->GetBool("Grounded"));
    const Engine::Vector3 e = hostage->GetTransform().EulerAngles();
    // Angles may be reported just under 360. The remainder turns 359.5 into -0.5, so a tiny tilt
    // either way counts as level.
    EXPECT_NEAR(std::remainder(e.x, 360.0f), 0, 1);
    EXPECT_NEAR(std::remainder(e.z, 360.0f), 0, 1);
    EXPECT_TRUE(StateIs("Locomotion"));

    auto order = std::make_shared<ActionData>();
    order->TargetPos = hostage->GetTransform().Position() + Engine::Vector3(2, 0, 0);
    hostage->GetComponent<Mover>()->SetAction(order);
    harness.StepSeconds(0.5);
    // Makes sure the hostage is really walking; otherwise the comparison below could pass with
    // both speeds at zero.
    EXPECT_GT(Prov()->MoveSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(SkinAnimator()->GetFloat("MoveSpeed"), Prov()->MoveSpeed());
}

TEST_F(AnimatorTest, TheSpeedIsFedWhileWalkingAndThroughAWarpButNotInTheAir) {
    Spawn();
    Release();
    Prov()->SetActionStatus(ActionStatus::Move);
    Prov()->SetMoveSpeed(1.5f);
    harness.Step();
    EXPECT_FLOAT_EQ(SkinAnimator()->GetFloat("MoveSpeed"), Prov()->MoveSpeed());
    // The speed must be clearly above zero before the warp, or the zero expected there would not
    // show a change.
    ASSERT_GT(Prov()->MoveSpeed(), 1.0f);
    // A warp stops the walker at its entrance and carries it: the legs stop too.
    Prov()->SetMoveSpeed(0);
    Prov()->SetActionStatus(ActionStatus::Warp);
    harness.Step();
    // The animator last held a speed above 1, so reading 0 proves that the speed is still passed
    // on during a warp; had feeding stopped, the old value would remain.
    EXPECT_EQ(SkinAnimator()->GetFloat("MoveSpeed"), 0);
    Prov()->SetActionStatus(ActionStatus::Air);
    Prov()->SetMoveSpeed(2);
    harness.Step();
    // Here the provider's speed was set to 2 and the animator stays at 0, so nothing is passed on
    // in the air.
    EXPECT_EQ(SkinAnimator()->GetFloat("MoveSpeed"), 0);
}

TEST_F(AnimatorTest, CompleteTurnsTheHostageToTheCameraStillAndCheering) {
    Spawn();
    Release();
    Prov()->SetActionStatus(ActionStatus::Move);
    Prov()->SetMoveSpeed(2);
    // Starts side-on, so that facing 180 afterwards can only come from the turn.
    hostage->GetTransform().SetEulerAngles(Engine::Vector3(0, 90, 0));
    harness.Step();
    gc->SetStatus(GameStatus::Complete);
    // Checked without a frame in between: the turn, the stop and the change of the body all happen
    // inside SetStatus.
    EXPECT_NEAR(hostage->GetTransform().EulerAngles().y, 180, 1e-3);
    EXPECT_EQ(Prov()->MoveSpeed(), 0);
    EXPECT_TRUE(Prov()->Rigid()->IsKinematic());
    EXPECT_EQ(Prov()->Rigid()->DetectionMode(), Engine::CollisionDetectionMode::Discrete);
    harness.StepSeconds(0.5);
    EXPECT_TRUE(StateIs("Victory"));
}

TEST_F(AnimatorTest, DeathSetsDeadAndTheBodyLeavesEveryOtherState) {
    Spawn();
    Release();
    harness.Step();
    Prov()->SetStatus(Status::Dead);
    EXPECT_TRUE(SkinAnimator()->GetBool("Dead"));
    harness.Step();
    EXPECT_TRUE(StateIs("Dead"));
    gc->SetStatus(GameStatus::Complete);
    // The same half second in which a living hostage reaches Victory.
    harness.StepSeconds(0.5);
    EXPECT_TRUE(StateIs("Dead")) << "a dead hostage does not cheer";
}

TEST_F(AnimatorTest, TheSkinScreenPreviewHangsAndFidgetsAndFollowsItsSkin) {
    save->Game().AvatarSkin.EquipNo = 1;
    Engine::SceneObject* proto = harness.GetRuntime().Assets().LoadTemplate("Templates/Actor/Human");
    hostage = Engine::Instantiate(proto);
    hostage->AddComponent<SkinController>();
    harness.Step();
    EXPECT_EQ(Prov()->GetStatus(), Status::Caught);
    const Engine::Vector3 e = hostage->GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 17, 1e-3);
    EXPECT_NEAR(e.y, 180, 1e-3);
    // Masks out the other constraint bits, so the check asks only that all rotation is frozen.
    EXPECT_EQ(Prov()->Rigid()->Constraints() & Engine::RigidbodyConstraints::FreezeRotation,
              Engine::RigidbodyConstraints::FreezeRotation);
    save->Game().AvatarSkin.EquipNo = 2;
    harness.Step();
    // The new skin brings its own animator, and the hanging idle must drive that one, not the
    // animator of the skin it replaced.
    EXPECT_EQ(hostage->GetComponent<SkinController>()->Caught().Anim(), SkinAnimator());
    // Four seconds is longer than both the first delay of 1.5 s and the longest later gap of 3 s,
    // so at least one switch must fall within it.
    EXPECT_FALSE(CaughtSwitches(4).empty());
}

}  // namespace
}  // namespace ActorTest
