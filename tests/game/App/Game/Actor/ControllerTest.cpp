// The hostage's state machine as a stage plays it: held until the last rope goes, falling, landing and
// walking, dying, and the "actor" trace of every change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/PhysicMaterial.h"
#include "game/App/Game/Gimmick/MovePingpong.h"
#include "tests/game/Support/DesignerFields.h"

using namespace ActorTest;
using ::testing::ElementsAre;

namespace {

class ControllerTest : public ActorStage {};

// "status/action" of every actor event.
std::vector<std::string> ActorTrace(Engine::Testing::Harness& h) {
    // The entries keep the order in which the changes were traced, so tests can compare the whole
    // sequence. Both fields must be strings in each event, or get() throws.
    std::vector<std::string> out;
    for (const auto& e : h.TraceOf("actor"))
        out.push_back(e["status"].get<std::string>() + "/" + e["action"].get<std::string>());
    return out;
}

TEST_F(ControllerTest, IsCaughtOneFrameAfterCreationAndHangsTilted) {
    Actor::Provider* prov = Hostage();
    EXPECT_EQ(prov->GetStatus(), Status::Init);
    EXPECT_TRUE(prov->IsPlayable());
    // Creation alone leaves the status at Init. It takes this one step to reach Caught, tilted 17
    // degrees about x and turned 180 about y.
    harness->Step();
    EXPECT_EQ(prov->GetStatus(), Status::Caught);
    EXPECT_TRUE(prov->Rigid()->FreezeRotation());
    const Engine::Vector3 e = prov->GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 17, 1e-3);
    EXPECT_NEAR(e.y, 180, 1e-3);
}

TEST_F(ControllerTest, TwoRopesTheFirstCutKeepsItCaughtTheSecondFreesIt) {
    Actor::Provider* prov = Hostage();
    Engine::SceneObject* o = prov->Object();
    // Both joints are on the body before the first step, so the hostage is caught with two holds
    // and each cut can be checked on its own.
    auto* first = o->AddComponent<Engine::FixedJoint>();
    auto* second = o->AddComponent<Engine::FixedJoint>();
    harness->Step();

    // The rope removes its own joint at once, then tells the object.
    Engine::DestroyNow(first);
    // The second joint is still there, so this release must leave both the status and the action
    // at Caught.
    Release(prov);
    EXPECT_EQ(prov->GetStatus(), Status::Caught);
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Caught);

    // A joint on its way out (destroyed at the end of the frame) no longer holds it.
    Engine::Destroy(second);
    Release(prov);
    // No step runs after the release, so the status, the action, the upright pose and the
    // constraint must all change inside that call.
    EXPECT_EQ(prov->GetStatus(), Status::Fine);
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Air);
    EXPECT_NEAR(prov->GetTransform().EulerAngles().x, 0, 1e-3);
    // Masking asks only that the X bit is set. Other freeze flags may be set as well while it
    // falls.
    EXPECT_TRUE((prov->Rigid()->Constraints() & Engine::RigidbodyConstraints::FreezeRotationX) ==
                Engine::RigidbodyConstraints::FreezeRotationX);
}

TEST_F(ControllerTest, ACutBeforeTheHostageIsCaughtDoesNothing) {
    Actor::Provider* prov = Hostage();
    Release(prov);  // still Init
    // The early release is not remembered: the step catches the hostage as usual instead of
    // leaving it free.
    harness->Step();
    EXPECT_EQ(prov->GetStatus(), Status::Caught);
}

TEST_F(ControllerTest, LandingSetsGroundThenMoveOneFrameLater) {
    Ground(0);
    Actor::Provider* prov = Hostage({0, 1.5f, 0});
    Engine::PhysicMaterial bouncy;
    bouncy.SetBounciness(0.8f);
    // The collider needs a material here, or the null check after landing would prove nothing. The
    // local must outlive the steps that use it.
    prov->Collider()->SetSharedMaterial(&bouncy);
    harness->Step();
    Release(prov);
    // Ground lasts a single frame, so stepping has to stop on the first frame that shows it.
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Ground; }));
    EXPECT_TRUE(prov->IsGrounded());
    const long landed = harness->Frame();
    harness->Step();
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Move);
    EXPECT_EQ(harness->Frame(), landed + 1);
    // Walking: standing still, only the tip forward or backward is held.
    EXPECT_EQ(prov->Rigid()->Constraints(), Engine::RigidbodyConstraints::FreezeRotationX);
    EXPECT_NEAR(glm::length(prov->Rigid()->Velocity()), 0, 1e-4);
    EXPECT_EQ(prov->Collider()->SharedMaterial(), nullptr) << "it walks on the plain surface, not the fall's";

    // A release makes two changes, the status first and the action second, which is why
    // Fine/Caught appears between Caught/Caught and Fine/Air.
    EXPECT_THAT(ActorTrace(*harness),
                ElementsAre("Caught/Caught", "Fine/Caught", "Fine/Air", "Fine/Ground", "Fine/Move"));
    EXPECT_EQ(harness->TraceOf("actor").front()["name"], "Hostage");
}

// Stopped dead on landing, a rider would be dragged up to the deck's speed by sliding friction, which
// tips the tall box over and walks it off the deck.
TEST_F(ControllerTest, LandingOnAMovingDeckRidesWithItUpright) {
    Engine::SceneObject* deck = Engine::SceneObject::Create("Deck");
    auto* body = deck->AddComponent<Engine::RigidBody>();
    body->SetMass(50);
    // Without gravity and with its rotation frozen, the deck neither sinks nor tilts under the
    // rider, so any tipping is the rider's own.
    body->SetUseGravity(false);
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    deck->AddComponent<Engine::BoxCollider>()->SetSize({1.6f, 0.3f, 0.8f});
    auto* motion = deck->AddComponent<Tessera::App::Game::Gimmick::MovePingpong>();
    GameTest::SetField(motion, "_Speed", 1.2);
    GameTest::SetField(motion, "_MoveSec", 10);  // one way for the whole test
    Actor::Provider* prov = Hostage({0, 1.5f, 0});
    harness->Step();
    Release(prov);
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Move; }));
    EXPECT_NEAR(prov->Rigid()->Velocity().x, 1.2f, 0.1f) << "moving with the deck from the first walking frame";

    // The offset is taken once walking has begun, so drift during the fall does not count. Only a
    // later slide of more than 0.1 fails.
    const float offset = prov->GetTransform().Position().x - deck->GetTransform().Position().x;
    for (int i = 0; i < 120; ++i) {
        harness->Step();
        ASSERT_NEAR(prov->GetTransform().Position().x - deck->GetTransform().Position().x, offset, 0.1f)
            << "frame " << i;
        // The dot product of two unit vectors is the cosine of the angle between them. 0.985 is
        // about cos 10 degrees, so a greater lean fails.
        ASSERT_GT(glm::dot(prov->GetTransform().Up(), Engine::Math::Up), 0.985f) << "frame " << i << ": tipped";
    }
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Move);
}

TEST_F(ControllerTest, ALandingLetsGoOfAJointStillOnTheBody) {
    Actor::Provider* prov = Hostage();
    // The Ref turns false once its joint is destroyed, which a bare pointer could not show.
    Engine::Ref<Engine::FixedJoint> joint = prov->Object()->AddComponent<Engine::FixedJoint>();
    harness->Step();
    // The state is set by hand because a release would keep the hostage Caught while this joint
    // holds it.
    prov->SetStatus(Status::Fine);
    prov->SetActionStatus(ActionStatus::Ground);
    harness->Step();
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Move);
    EXPECT_FALSE(joint) << "destroyed at the end of the landing frame";
}

TEST_F(ControllerTest, DeathOfTheHostageEndsTheGameAtOnce) {
    Actor::Provider* prov = Hostage();
    harness->Step();
    // Emptying the vitality kills without a hit. No step follows, so both the death and the game
    // over must happen inside this call.
    prov->_VitalityStream().SetValue(0);
    EXPECT_EQ(prov->GetStatus(), Status::Dead);
    EXPECT_EQ(gc->Status(), GameStatus::GameOver);
    EXPECT_FALSE(prov->IsPlayable());
    // The actor's change is traced before the game status it sets off.
    const auto& events = harness->TraceEvents();
    auto dead = std::find_if(events.begin(), events.end(),
                             [](const auto& e) { return e["event"] == "actor" && e["status"] == "Dead"; });
    auto over = std::find_if(events.begin(), events.end(),
                             [](const auto& e) { return e["event"] == "status" && e["status"] == "GameOver"; });
    ASSERT_NE(dead, events.end());
    // Both iterators point into the same trace, so the smaller one is the earlier event.
    EXPECT_LT(dead, over);
}

TEST_F(ControllerTest, AnEnemysDeathLeavesTheGameRunning) {
    Actor::Provider* prov = Hostage({0, 2, 0}, Actor::Identifier::Mafia);
    harness->Step();
    EXPECT_EQ(prov->GetStatus(), Status::Init) << "only the hostage is caught by the controller";
    prov->_VitalityStream().SetValue(0);
    EXPECT_EQ(prov->GetStatus(), Status::Dead);
    EXPECT_EQ(gc->Status(), GameStatus::Play);
}

TEST_F(ControllerTest, AJumpTurnsIntoAFallOneFrameLaterUnlessSomethingElseTookOver) {
    Actor::Provider* prov = Hostage();
    harness->Step();
    // Grounded is set first so that the check after the step shows it being cleared.
    prov->SetIsGrounded(true);
    prov->SetActionStatus(ActionStatus::Jump);
    harness->Step();
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Air);
    EXPECT_FALSE(prov->IsGrounded());

    prov->SetActionStatus(ActionStatus::Jump);
    // Gimmick replaces Jump within the same frame, so the fall due one frame after the jump must
    // not overwrite it.
    prov->SetActionStatus(ActionStatus::Gimmick);
    harness->Step();
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Gimmick);
}

}  // namespace
