// Gimmicks that follow real rope cuts: the swipe hint goes at the first cut, and a crate's body changes
// only once no rope holds it any more.
#include <gtest/gtest.h>

#include "../Rope/RopeFixture.h"
#include "game/App/Game/Gimmick/RigidbodyController.h"
#include "game/App/Game/Gimmick/Tutorial.h"

namespace RopeTest {
namespace {

using Tessera::App::Game::Gimmick::RigidbodyController;
using Tessera::App::Game::Gimmick::Tutorial;

class RopeCutGimmick : public RopeFixture {};

TEST_F(RopeCutGimmick, TheSwipeHintGoesAtTheFirstCutOfItsRope) {
    SceneObject* crate = Body("Crate", {0, 1.0f, 0});
    Rope* rope = MakeRope("Rope", {0, 3, 0}, 5, crate);
    SceneObject* hint = Engine::Instantiate(harness->GetRuntime().Assets().LoadTemplate("Templates/Gimmick/Tutorial"),
                                            Vector3(0, 2, 0), Engine::Math::Identity);
    // The hint is given the rope's object, not the Rope component, so it has to find the source of
    // the cuts on that object.
    GameTest::SetRef(hint->AddComponent<Tutorial>(), "_Rope", rope->Object());
    harness->Step(10);
    // Makes sure that the hint was showing before the cut, otherwise the last check would pass for
    // a hint that was never active.
    ASSERT_TRUE(hint->ActiveSelf());
    CutAcross(Middle(rope, 2));
    EXPECT_FALSE(hint->ActiveSelf());
}

// Each rope holds the crate by a joint of its own, and with _IsCheckFixed on the controller acts
// only when the last one goes. No per-axis freeze field is set, so _IsFreezeRotation then clears
// all three rotation flags and takes FreezeRotation to None.
TEST_F(RopeCutGimmick, ACrateOnTwoRopesTumblesFreelyOnlyAfterTheSecondCut) {
    SceneObject* crate = Body("Crate", {0, 1.0f, 0});
    auto* body = crate->GetComponent<Engine::RigidBody>();
    body->SetFreezeRotation(true);
    auto* controller = crate->AddComponent<RigidbodyController>();
    GameTest::SetField(controller, "_IsCheckFixed", true);
    GameTest::SetField(controller, "_IsFreezeRotation", true);
    GameTest::SetField(controller, "_IsAngularDrag", true);
    GameTest::SetField(controller, "_AngularDrag", 3);
    Rope* left = MakeRope("Left", {-0.6f, 3, 0}, 5, crate);
    Rope* right = MakeRope("Right", {0.6f, 3, 0}, 5, crate);
    harness->Step(10);

    CutAcross(Middle(left, 2));
    // The first cut does notify the crate, but the right rope's joint is still there, so nothing
    // may change yet.
    EXPECT_EQ(body->Constraints(), Engine::RigidbodyConstraints::FreezeRotation) << "the right rope still holds it";
    CutAcross(Middle(right, 2));
    EXPECT_EQ(body->Constraints(), Engine::RigidbodyConstraints::None);
    // The new angular drag comes with the second cut too, this time with _IsAngularDrag switched
    // on.
    EXPECT_FLOAT_EQ(body->AngularDrag(), 3);
}

}  // namespace
}  // namespace RopeTest
