#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "engine/Physics/HingeJoint.h"
#include "game/App/Game/Rope/RopeCrane.h"

namespace RopeTest {
namespace {

using Engine::HingeJoint;
using Engine::RigidBody;
using Tessera::App::Game::Rope::RopeCrane;

// A crane arm under a support: the arm is a rope root whose links hang from the support, as the layouts
// build it.
class RopeCraneTest : public RopeFixture {
protected:
    void Build(bool withCrane) {
        support = Body("Support", {0, 4, 0});
        support->GetComponent<RigidBody>()->SetIsKinematic(true);
        rope = MakeRope("Crane", {0, 4, 0}, 4);
        rope->Object()->SetParent(support);
        rope->Object()->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        GameTest::SetRef(rope, "_ConnectionRigid", support);
        if (withCrane) crane = rope->Object()->AddComponent<RopeCrane>();
    }
    SceneObject* support = nullptr;
    Rope* rope = nullptr;
    RopeCrane* crane = nullptr;
};

TEST_F(RopeCraneTest, OnceTheLinksExistTheArmSwingsFreeOnTheSupportAndTheLinksStopPullingUntilTheCut) {
    Build(true);
    harness->Step(2);
    const std::vector<HingeJoint*> hinges = crane->Hinges();
    ASSERT_EQ(hinges.size(), 4u);
    for (HingeJoint* hinge : hinges) EXPECT_FLOAT_EQ(hinge->ConnectedMassScale(), 0.0f);
    EXPECT_FALSE(rope->GetComponent<RigidBody>()->IsKinematic());
    const std::vector<HingeJoint*> own = rope->GetComponents<HingeJoint>();
    ASSERT_EQ(own.size(), 1u) << "one swing hinge, added once";
    EXPECT_EQ(own[0]->ConnectedBody(), support->GetComponent<RigidBody>());
    EXPECT_EQ(own[0]->Axis(), Vector3(0, 0, 1));
    harness->Step(5);
    EXPECT_EQ(rope->GetComponents<HingeJoint>().size(), 1u);

    CutAcross(Middle(rope, 2));
    ASSERT_EQ(harness->TraceOf("cut").size(), 1u);
    for (HingeJoint* hinge : crane->Hinges()) EXPECT_FLOAT_EQ(hinge->ConnectedMassScale(), 1.0f);
}

// The crane waits for its rope: a rope that is switched on only later is taken hold of once its links exist.
TEST_F(RopeCraneTest, ACraneWhoseRopeBuildsLaterTakesHoldThenAndOnlyOnce) {
    support = Body("Support", {0, 4, 0});
    support->GetComponent<RigidBody>()->SetIsKinematic(true);
    rope = MakeRope("Rope", {0, 4, 0}, 3);
    rope->Object()->SetParent(support);
    rope->Object()->SetActive(false);
    SceneObject* arm = SceneObject::Create("Arm", support);
    arm->GetTransform().SetPosition({0, 4, 0});
    arm->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* armBody = arm->AddComponent<RigidBody>();
    armBody->SetIsKinematic(true);
    crane = arm->AddComponent<RopeCrane>();
    harness->Step(3);
    EXPECT_TRUE(crane->Hinges().empty());
    EXPECT_TRUE(armBody->IsKinematic());
    EXPECT_EQ(arm->GetComponent<HingeJoint>(), nullptr);

    rope->Object()->SetActive(true);
    harness->Step(3);
    ASSERT_EQ(crane->Hinges().size(), 3u);
    for (HingeJoint* hinge : crane->Hinges()) EXPECT_FLOAT_EQ(hinge->ConnectedMassScale(), 0.0f);
    EXPECT_FALSE(armBody->IsKinematic());
    ASSERT_EQ(arm->GetComponents<HingeJoint>().size(), 1u);
    EXPECT_EQ(arm->GetComponent<HingeJoint>()->ConnectedBody(), rope->GetComponent<RigidBody>()) << "where the first link hangs";
}

class CraneSupport : public RopeCraneTest, public ::testing::WithParamInterface<bool> {};

// The support is free to be pulled: a dynamic body without gravity that may only move up and down. The arm
// weighs nothing, so only the links could pull the support down.
TEST_P(CraneSupport, TheLinksOfACraneHangFromItsSupportWithoutDraggingItDown) {
    const bool withCrane = GetParam();
    Build(withCrane);
    auto* supportBody = support->GetComponent<RigidBody>();
    supportBody->SetIsKinematic(false);
    supportBody->SetUseGravity(false);
    supportBody->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation | Engine::RigidbodyConstraints::FreezePositionX |
                                Engine::RigidbodyConstraints::FreezePositionZ);
    rope->GetComponent<RigidBody>()->SetUseGravity(false);
    if (!withCrane) {
        // The same arm on the same support, as the crane would hinge it, but with the links' weight left on.
        rope->GetComponent<RigidBody>()->SetIsKinematic(false);
        auto* hinge = rope->Object()->AddComponent<HingeJoint>();
        hinge->SetAxis({0, 0, 1});
        hinge->SetConnectedBody(supportBody);
    }
    // Until the crane takes hold on its first frame the links pull like any others; the test starts after.
    harness->Step(2);
    // Both start at rest: the arm, kinematic until the crane took hold, keeps the speed it followed the
    // support with, and through its hinge would carry the support at that steady speed.
    supportBody->SetVelocity({0, 0, 0});
    rope->GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
    const float start = support->GetTransform().Position().y;
    harness->StepSeconds(1.0);

    if (withCrane) {
        ASSERT_EQ(crane->Hinges().size(), 4u);
        EXPECT_NEAR(support->GetTransform().Position().y, start, 0.005f);
        EXPECT_LT(rope->Links().back()->GetTransform().Position().y, start - 0.8f) << "the links still hang";
    } else {
        EXPECT_LT(support->GetTransform().Position().y, start - 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cranes, CraneSupport, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithCrane" : "WithoutCrane"); });

}  // namespace
}  // namespace RopeTest
