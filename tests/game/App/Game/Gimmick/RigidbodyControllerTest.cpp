// What a rope cut changes on a body, and when another joint holding it means it changes nothing.
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/FixedJoint.h"
#include "game/App/Game/Gimmick/RigidbodyController.h"
#include "game/App/Game/Rope/ICutRope.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Engine::RigidbodyConstraints;
using Tessera::App::Game::Gimmick::RigidbodyController;

namespace {

// State of the joint on the crate when the cut is told. BeingRemoved is a joint destroyed just
// before the notification with no frame stepped between, which must count as no longer holding.
enum class Joint { None, Holding, BeingRemoved };

struct CutCase {
    const char* what;
    bool checkFixed;
    Joint joint;
    // Whether the constraints and drag are expected to differ after the notification.
    bool changes;
};

class RigidbodyCut : public GimmickTestBase, public ::testing::WithParamInterface<CutCase> {};

TEST_P(RigidbodyCut, FreesRotationAxesAndSetsDragUnlessStillHeld) {
    const CutCase& c = GetParam();
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
    auto* body = crate->AddComponent<Engine::RigidBody>();
    crate->AddComponent<Engine::BoxCollider>();
    // One position flag and one rotation flag, to show that they are treated differently: the
    // rotation flags are replaced as a group, while FreezePositionZ has to survive.
    // FreezeRotationY goes because _FreezeRotationY is not set, and X and Z come in because their
    // fields are.
    const auto before = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY;
    body->SetConstraints(before);
    body->SetAngularDrag(0.05f);
    if (c.joint != Joint::None) {
        auto* joint = crate->AddComponent<Engine::FixedJoint>();
        if (c.joint == Joint::BeingRemoved) Engine::Destroy(joint);
    }
    auto* controller = crate->AddComponent<RigidbodyController>();
    GameTest::SetField(controller, "_IsCheckFixed", c.checkFixed);
    GameTest::SetField(controller, "_IsFreezeRotation", true);
    GameTest::SetField(controller, "_FreezeRotationX", true);
    GameTest::SetField(controller, "_FreezeRotationZ", true);
    GameTest::SetField(controller, "_IsDrag", true);
    GameTest::SetField(controller, "_Drag", 2.5);
    GameTest::SetField(controller, "_AngularDrag", 9);  // left alone: _IsAngularDrag is off

    // Told through the interface the rope calls on what it held.
    crate->GetComponent<Tessera::App::Game::Rope::ICutRope>()->Notification();
    // No frame is stepped after the notification, so the controller has to apply its changes
    // within the call.
    if (c.changes) {
        EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                           RigidbodyConstraints::FreezeRotationZ);
        EXPECT_FLOAT_EQ(body->Drag(), 2.5f);
    } else {
        // A held body must keep its constraints and drag together; a partial change would fail
        // here.
        EXPECT_EQ(body->Constraints(), before);
        EXPECT_FLOAT_EQ(body->Drag(), 0);
    }
    // Checked for every row: 0.05 stays whether or not the other settings were applied.
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.05f);
}

// The first and last rows have the same live joint and differ only in _IsCheckFixed. With the
// check on, the joint blocks the change; with it off, the joint is ignored and the change goes
// through.
INSTANTIATE_TEST_SUITE_P(Table, RigidbodyCut,
                         ::testing::Values(CutCase{"CheckedAndStillHeld", true, Joint::Holding, false},
                                           CutCase{"CheckedAndTheLastJointGoing", true, Joint::BeingRemoved, true},
                                           CutCase{"CheckedAndFree", true, Joint::None, true},
                                           CutCase{"UncheckedWhileHeld", false, Joint::Holding, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
