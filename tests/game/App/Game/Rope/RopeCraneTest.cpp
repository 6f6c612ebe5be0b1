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
    RopeCraneTest() {
        support = Body("Support", {0, 4, 0});
        support->GetComponent<RigidBody>()->SetIsKinematic(true);
        rope = MakeRope("Crane", {0, 4, 0}, 4);
        rope->Object()->SetParent(support);
        rope->Object()->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        GameTest::SetRef(rope, "_ConnectionRigid", support);
        crane = rope->Object()->AddComponent<RopeCrane>();
    }
    SceneObject* support = nullptr;
    Rope* rope = nullptr;
    RopeCrane* crane = nullptr;
};

TEST_F(RopeCraneTest, OnceTheLinksExistTheArmSwingsFreeOnTheSupportAndTheLinksStopPullingUntilTheCut) {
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

}  // namespace
}  // namespace RopeTest
