/*
 * Checks how a cut reaches the helper components on the object a rope held. The fixture hangs a
 * cage with five helpers on one or more ropes, lets it settle, then cuts across chosen links and
 * reads what each helper did. Some effects must be there as soon as the cut returns, the door's
 * collider goes only after a delay, and the layer waits for the last rope. A separate test follows
 * an object that hangs on nothing and knows its rope only by reference.
 */
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "engine/Physics/Physics.h"
#include "game/App/Game/Rope/CutDisable.h"
#include "game/App/Game/Rope/CutRopeDisableCollider.h"
#include "game/App/Game/Rope/CutRopeIgnoreCollider.h"
#include "game/App/Game/Rope/CutRopeLayer.h"
#include "game/App/Game/Rope/CutRopeRelay.h"
#include "game/App/Game/Rope/CutRopeWakeUp.h"
#include "game/App/Layer.h"

namespace RopeTest {
namespace {

namespace RopeNs = Tessera::App::Game::Rope;
using Tessera::App::Layer;

class CutNotification : public RopeFixture {
protected:
    // A cage on a rope, with a door collider below it and every helper on it.
    void HangCage(int ropes) {
        cage = Body("Cage", {0, 1.0f, 0});
        // The door is a child of the cage, so it also shows whether a layer change reaches the
        // objects below the one that was held.
        door = SceneObject::Create("Door", cage)->AddComponent<Engine::BoxCollider>();
        floor = SceneObject::Create("Floor")->AddComponent<Engine::BoxCollider>();
        floor->GetTransform().SetPosition({0, -3, 0});
        receiver = SceneObject::Create("Receiver")->AddComponent<CutProbe>();
        SceneObject* sleeperObject = Body("Sleeper", {3, 0, 0});
        sleeper = sleeperObject->GetComponent<Engine::RigidBody>();
        // Without gravity, and well to the side of the cage, the sleeper has little reason to wake
        // except the helper.
        sleeper->SetUseGravity(false);

        auto* disable = cage->AddComponent<RopeNs::CutRopeDisableCollider>();
        GameTest::SetRef(disable, "_Collider", door->Object());
        GameTest::SetField(disable, "_DelaySec", 0.5);
        auto* ignore = cage->AddComponent<RopeNs::CutRopeIgnoreCollider>();
        GameTest::SetRef(ignore, "_Collider0", cage);
        GameTest::SetRef(ignore, "_Collider1", floor->Object());
        auto* layer = cage->AddComponent<RopeNs::CutRopeLayer>();
        GameTest::SetField(layer, "_Layer", Layer::Number(Layer::IgnoreRope));
        GameTest::SetRef(cage->AddComponent<RopeNs::CutRopeRelay>(), "_Target", receiver->Object());
        GameTest::SetRef(cage->AddComponent<RopeNs::CutRopeWakeUp>(), "_Rigid", sleeperObject);

        // Ropes are spread around the cage's centre: the first hangs at x -0.6, the second at 0.6.
        for (int i = 0; i < ropes; ++i)
            ropeList.push_back(MakeRope("Rope" + std::to_string(i), {-0.6f + 1.2f * static_cast<float>(i), 3, 0}, 5, cage));
        harness->Step(10);
        // Put to sleep only after the settling steps, so that it is asleep right before the cut.
        sleeper->Sleep();
    }
    SceneObject* cage = nullptr;
    Engine::BoxCollider* door = nullptr;
    Engine::BoxCollider* floor = nullptr;
    CutProbe* receiver = nullptr;
    Engine::RigidBody* sleeper = nullptr;
    std::vector<Rope*> ropeList;
};

TEST_F(CutNotification, TheHeldObjectsHelpersEachReactToTheCut) {
    HangCage(1);
    ASSERT_TRUE(sleeper->IsSleeping());
    // The pair must start out colliding, or the later check would prove nothing about the cut.
    ASSERT_FALSE(Engine::Physics::GetIgnoreCollision(cage->GetComponent<Engine::BoxCollider>(), floor));
    const double cutAt = harness->GetRuntime().Now();
    CutAcross(Middle(ropeList[0], 2));

    EXPECT_EQ(receiver->count, 1);
    EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(cage->GetComponent<Engine::BoxCollider>(), floor));
    EXPECT_EQ(cage->Layer(), Layer::Number(Layer::IgnoreRope));
    EXPECT_EQ(door->Object()->Layer(), Layer::Number(Layer::IgnoreRope));
    EXPECT_FALSE(sleeper->IsSleeping());
    EXPECT_TRUE(door->Enabled()) << "the door goes only after its delay";
    // Counted from the moment before the cut, since cutting may itself take some time: if it took
    // 0.05 s, only 0.35 s is stepped here. The door is thus looked at about 0.4 s after the cut
    // and again at about 0.6 s, on either side of its 0.5 s delay.
    harness->StepSeconds(0.4 - (harness->GetRuntime().Now() - cutAt));
    EXPECT_TRUE(door->Enabled());
    harness->StepSeconds(0.2);
    EXPECT_FALSE(door->Enabled());
}

// Two helpers answer the same notification differently. The relay passes on each cut, so its count
// goes 1, 2, while the layer helper also looks at whether another rope still holds the cage.
TEST_F(CutNotification, TheLayerChangesOnlyOnceNoRopeHoldsTheObject) {
    HangCage(2);
    const int layer = cage->Layer();
    CutAcross(Middle(ropeList[0], 2));
    EXPECT_EQ(receiver->count, 1);
    EXPECT_EQ(cage->Layer(), layer) << "the other rope still holds it";
    CutAcross(Middle(ropeList[1], 4));
    EXPECT_EQ(receiver->count, 2);
    EXPECT_EQ(cage->Layer(), Layer::Number(Layer::IgnoreRope));
}

// This rope holds no body, so the hint cannot be told as a held object and must learn of the cut
// through its _Rope reference.
TEST_F(CutNotification, AnObjectWatchingARopeIsSwitchedOffAtItsFirstCut) {
    Rope* rope = MakeRope("RopeA", {0, 3, 0}, 5);
    SceneObject* hint = SceneObject::Create("Hint");
    GameTest::SetRef(hint->AddComponent<RopeNs::CutDisable>(), "_Rope", rope->Object());
    harness->Step(10);
    ASSERT_TRUE(hint->ActiveSelf());
    CutAcross(Middle(rope, 3));
    EXPECT_FALSE(hint->ActiveSelf());
}

}  // namespace
}  // namespace RopeTest
