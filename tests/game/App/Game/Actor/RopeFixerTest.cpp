/*
 * Follows the knot that ties a hostage to its rope through a cut, a walk to freedom and a death.
 * The fixture builds the hostage by hand and hangs it on one rope. Cutting that rope leaves a
 * remnant hinged to the knot. The first walk after the hostage is free lets the knot fall, and
 * loop and remnant fade out together; a death moves the knot to the pelvis instead. Both outcomes
 * are driven by status changes on the provider.
 */
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshFilter.h"
#include "engine/Render/MeshRenderer.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Actor/RopeFixer.h"
#include "game/App/Game/Rope/RopeRenderer.h"
#include "tests/game/App/Game/Rope/RopeFixture.h"

namespace RopeTest {
namespace {

using Tessera::App::Game::Actor::ActionStatus;
using Tessera::App::Game::Actor::JointName;
using Tessera::App::Game::Actor::JointSetter;
using Tessera::App::Game::Actor::Provider;
using Tessera::App::Game::Actor::RopeFixer;
using Tessera::App::Game::Actor::Status;
using Tessera::App::Game::Rope::RopeRenderer;

// A hostage on one rope with the knot at its waist: a kinematic body, a collider that is off, and a loop of
// rope drawn through three points around it.
class RopeFixerTest : public RopeFixture {
protected:
    // The fixer, its knot reference and the Caught status are in place before the rope is made, so
    // the rope attaches to a hostage that is already set up. The ten steps at the end let it
    // settle before a test acts.
    RopeFixerTest() {
        hostage = Body("Hostage", {0, 1.0f, 0});
        provider = hostage->AddComponent<Provider>();
        knot = SceneObject::Create("Knot", hostage);
        knot->GetTransform().SetLocalPosition({0, 0.1f, 0});
        // The knot starts inert, kinematic and without collision, so it follows the hostage; the
        // walking-off test checks that both settings flip.
        knot->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        knot->AddComponent<Engine::BoxCollider>()->SetEnabled(false);
        SceneObject* loopObject = SceneObject::Create("Loop", knot);
        loopObject->GetTransform().SetLocalPosition({0, 0, 0});
        // The three turns sit at x -0.2, 0 and 0.2 beside the knot.
        for (int i = 0; i < 3; ++i)
            SceneObject::Create("Turn" + std::to_string(i), loopObject)
                ->GetTransform()
                .SetLocalPosition({0.2f * static_cast<float>(i - 1), 0.05f, 0.1f});
        loopObject->AddComponent<Engine::MeshFilter>();
        loop = loopObject->AddComponent<RopeRenderer>();
        loopObject->AddComponent<Engine::MeshRenderer>();
        GameTest::SetRef(loop, "_StaticRoot", loopObject);
        pelvis = SceneObject::Create("Pelvis", hostage);
        // The joint name marks this object as the pelvis, where the knot is expected after a
        // death.
        pelvis->AddComponent<JointSetter>()->SetJoint(JointName::Pelvis);
        pelvis->AddComponent<Engine::RigidBody>();
        fixer = hostage->AddComponent<RopeFixer>();
        GameTest::SetRef(fixer, "_Rope", knot);
        provider->SetStatus(Status::Caught);
        rope = MakeRope("RopeA", {0, 3, 0}, 5, hostage);
        harness->Step(10);
    }
    static float Alpha(Engine::Component* c) { return c->GetComponent<Engine::MeshRenderer>()->GetMaterial()->Alpha(); }

    SceneObject* hostage = nullptr;
    SceneObject* knot = nullptr;
    SceneObject* pelvis = nullptr;
    Provider* provider = nullptr;
    RopeRenderer* loop = nullptr;
    RopeFixer* fixer = nullptr;
    Rope* rope = nullptr;
};

TEST_F(RopeFixerTest, RemnantsHangFromTheKnotUntilTheHostageWalksOffThenFadeWithIt) {
    CutAcross(Middle(rope, 2));
    const std::vector<Rope*> remnants = Remnants();
    ASSERT_EQ(remnants.size(), 1u);
    Rope* remnant = remnants[0];
    auto* hinge = remnant->GetComponent<Engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    // The hinge holds the knot's own body at its origin, with automatic anchoring off so that the
    // zero anchor stays as set.
    EXPECT_EQ(hinge->ConnectedBody(), knot->GetComponent<Engine::RigidBody>());
    EXPECT_FALSE(hinge->AutoConfigureConnectedAnchor());
    EXPECT_EQ(hinge->ConnectedAnchor(), Vector3(0, 0, 0));
    ASSERT_EQ(fixer->ConnectedRenderers().size(), 1u);
    EXPECT_EQ(fixer->ConnectedRenderers()[0], remnant->GetComponent<RopeRenderer>());

    // The knot keeps its remnant for as long as the hostage stays put, and a step while still caught is not a walk.
    provider->SetActionStatus(ActionStatus::Move);
    // The wait is longer than the whole fade checked below, about 1.3 s, so a fade begun by
    // mistake would be visible by now.
    harness->StepSeconds(2.5);
    EXPECT_TRUE(remnant->Object()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(remnant), 1.0f);
    EXPECT_EQ(knot->Parent(), hostage);

    provider->SetStatus(Status::Fine);
    // The action is already Move from the step above. Passing through Ground makes the next Move a
    // real change, now with the hostage free.
    provider->SetActionStatus(ActionStatus::Ground);
    const Vector3 turnBefore = loop->Object()->Child(0)->GetTransform().Position();
    provider->SetActionStatus(ActionStatus::Move);
    // The knot is loose as soon as the action changes, before any step: a body of its own that
    // falls and collides.
    EXPECT_EQ(knot->Parent(), nullptr);
    EXPECT_FALSE(knot->GetComponent<Engine::RigidBody>()->IsKinematic());
    EXPECT_TRUE(knot->GetComponent<Engine::BoxCollider>()->Enabled());
    harness->StepSeconds(0.1);
    EXPECT_GT(glm::distance(loop->Object()->Child(0)->GetTransform().Position(), turnBefore), 0.01f) << "the loop slackens";
    EXPECT_TRUE(loop->Object()->ActiveSelf());
    // About 0.7 s after the walk began both are partly transparent; after another 0.6 s both are
    // switched off.
    harness->StepSeconds(0.6);
    EXPECT_LT(Alpha(loop), 1.0f);
    EXPECT_LT(Alpha(remnant), 1.0f);
    harness->StepSeconds(0.6);
    EXPECT_FALSE(loop->Object()->ActiveSelf());
    EXPECT_FALSE(remnant->Object()->ActiveSelf());
}

TEST_F(RopeFixerTest, AHostageThatDiesKeepsTheKnotOnItsPelvisTiedToItsBody) {
    provider->SetStatus(Status::Dead);
    // The knot changes parent within the status change, without a step in between.
    EXPECT_EQ(knot->Parent(), pelvis);
    auto* tie = pelvis->GetComponent<Engine::FixedJoint>();
    ASSERT_NE(tie, nullptr);
    // The joint ties the pelvis to the hostage's main body, the one the rope was made for, so the
    // dead hostage keeps hanging.
    EXPECT_EQ(tie->ConnectedBody(), hostage->GetComponent<Engine::RigidBody>());
    const float heldAt = hostage->GetTransform().Position().y;
    harness->StepSeconds(1.0);
    EXPECT_NEAR(hostage->GetTransform().Position().y, heldAt, 0.1f) << "the rope still holds it";
}

}  // namespace
}  // namespace RopeTest
