// Trigger zones that steer: which entries count, and the move order a zone queues on the walker.
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "engine/Physics/Collider.h"
#include "game/App/Game/Gimmick/Move.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Tessera::App::Game::Gimmick::ActionBase;
using Tessera::App::Game::Gimmick::Move;

namespace {

class MoveZoneTest : public GimmickTestBase {
protected:
    // The target sits at neither the zone's centre nor a spot where a walker starts, so an order
    // that carried the wrong object's position would fail the comparison in the tests.
    MoveZoneTest() {
        zone = MakeZone("MoveZone", {0, 0, 0}, {2, 2, 1});
        move = zone->AddComponent<Move>();
        target = Engine::SceneObject::Create("Target");
        target->GetTransform().SetPosition({2.5f, -0.5f, 0});
        GameTest::SetRef(move, "_Target", &target->GetTransform());
    }
    Engine::SceneObject* zone = nullptr;
    Move* move = nullptr;
    Engine::SceneObject* target = nullptr;
};

class MoveOrderKind : public MoveZoneTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each value of _IsRange. The walker already stands inside the zone when stepping
// begins, so the entry comes from the overlap itself and needs no walking.
TEST_P(MoveOrderKind, SendsTheWalkerToTheTargetWithTheZoneAsItsRange) {
    const bool isRange = GetParam();
    GameTest::SetField(move, "_IsRange", isRange);
    ActorParts walker = MakeActor("Walker", Actor::Identifier::Human, {0.5f, 0, 0});
    harness.Step(2);
    // The walker is still in the zone on the second step, so a count of exactly one also rules out
    // an order repeated on each step of contact. ASSERT stops the test here, as the next line
    // reads received[0].
    ASSERT_EQ(walker.mover->received.size(), 1u);
    const Actor::ActionData& order = *walker.mover->received[0];
    EXPECT_EQ(order.ActionType, isRange ? Actor::ActionType::MoveRange : Actor::ActionType::Move);
    EXPECT_EQ(order.TargetPos, Engine::Vector3(2.5f, -0.5f, 0));
    EXPECT_EQ(order.Collider.Get(), zone->GetComponent<Engine::Collider>());
}

INSTANTIATE_TEST_SUITE_P(Table, MoveOrderKind, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Range" : "Move"; });

// Three objects overlap the zone but two entries are expected. The crate has a body and a collider
// but no mover, so it is left out, while the cart has a mover and counts even without being an
// actor.
TEST_F(MoveZoneTest, ReportsOnlyWhatCanWalkAndFindsTheWalkerAboveItsCollider) {
    std::vector<ActionBase::HitData> entries;
    // Subscribed before the first step, because the objects overlap the zone from the start and
    // their entries come as soon as physics runs.
    move->OnHitObservable().Subscribe([&](const ActionBase::HitData& h) { entries.push_back(h); });
    // A walker that is no actor, a crate, and an actor struck through a child collider.
    Engine::SceneObject* cart = Engine::SceneObject::Create("Cart");
    cart->GetTransform().SetPosition({-0.5f, 0, 0});
    cart->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    cart->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* cartMover = cart->AddComponent<FakeMover>();
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
    crate->GetTransform().SetPosition({0, 0.5f, 0});
    crate->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    crate->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    ActorParts hostage = MakeActor("Hostage", Actor::Identifier::Human, {0.5f, 5, 0});
    // With the root's own collider off, the foot is the collider left to touch the zone. The root
    // stands at y 5 and the foot hangs 5 below it, so the foot is at (0.5, 0, 0), inside the zone,
    // while the actor itself is far above. The mover and the provider must therefore be looked up
    // from the foot towards its parent.
    hostage.root->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    Engine::SceneObject* foot = Engine::SceneObject::Create("Foot", hostage.root);
    foot->GetTransform().SetLocalPosition({0, -5, 0});
    foot->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    harness.Step(2);
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& e : entries) EXPECT_EQ(e.Coll.Get(), zone->GetComponent<Engine::Collider>());
    // Both entries may arrive in the same step and their order is no part of the rule, so they are
    // told apart by their mover.
    auto cartEntry = entries[0].Act.Get() == cartMover ? entries[0] : entries[1];
    auto footEntry = entries[0].Act.Get() == cartMover ? entries[1] : entries[0];
    // An entry without a provider is still valid: Prov stays empty and the order goes out all the
    // same, as the cart's received count shows.
    EXPECT_FALSE(cartEntry.Prov);
    EXPECT_EQ(footEntry.Prov.Get(), hostage.prov);
    EXPECT_EQ(footEntry.Act.Get(), hostage.mover);
    EXPECT_EQ(cartMover->received.size(), 1u);
}

// The steering object has no collider of its own and takes the far zone's through _Collider. The
// walker stands at x 10, well away from the fixture's zone at the origin, so its single order can
// come only from the far one.
TEST_F(MoveZoneTest, AChosenColliderMakesItsObjectTheZone) {
    Engine::SceneObject* far = MakeZone("FarZone", {10, 0, 0}, {2, 2, 1});
    auto* chosen = far->GetComponent<Engine::BoxCollider>();
    Engine::SceneObject* other = Engine::SceneObject::Create("Steer");
    auto* steer = other->AddComponent<Move>();
    GameTest::SetRef(steer, "_Collider", chosen);
    GameTest::SetRef(steer, "_Target", &target->GetTransform());
    ActorParts inFar = MakeActor("InFar", Actor::Identifier::Human, {10, 0, 0});
    harness.Step(2);
    ASSERT_EQ(inFar.mover->received.size(), 1u);
    EXPECT_EQ(inFar.mover->received[0]->Collider.Get(), chosen);
}

}  // namespace
