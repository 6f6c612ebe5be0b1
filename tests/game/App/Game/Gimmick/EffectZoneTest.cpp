// A zone that plays its effect for the first living actor to walk in.
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "game/App/Game/Gimmick/Effect.h"
#include "game/Core/Effect/EffectPool.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Tessera::App::Game::Gimmick::Effect;

namespace {

class EffectZoneTest : public GimmickTestBase {};

TEST_F(EffectZoneTest, ADeadActorFirstInWaitsForALivingOneAndThenItPlaysOnce) {
    // The pool holds one idle copy of the effect. Count() is therefore 1 while nothing plays and 0
    // while the copy is out, and the tests read the zone's behaviour from that.
    Effects* effects = MakeEffects();
    Engine::SceneObject* zone = MakeZone("Splash", {0, 0, 0}, {2, 2, 1});
    auto* effect = zone->AddComponent<Effect>();
    GameTest::SetField(effect, "_EffectType", "Spray");
    Engine::SceneObject* spot = Engine::SceneObject::Create("Spot");
    spot->GetTransform().SetPosition({1, 3, 0});
    spot->GetTransform().SetRotation(Engine::Math::Euler(0, 0, 30));
    // The effect must take both position and rotation from this spot, which is why it lies outside
    // the zone and is tilted by 30 degrees.
    GameTest::SetRef(effect, "_Target", &spot->GetTransform());

    ActorParts corpse = MakeActor("Corpse", Actor::Identifier::Mafia, {-0.5f, 0, 0});
    corpse.prov->SetStatus(Actor::Status::Dead);
    // The corpse is the first to enter. It must not use up the zone's single play, or the living
    // actors below would set off nothing.
    harness.Step(2);
    EXPECT_EQ(effects->Pool(0)->Count(), 1) << "nothing played for the dead";

    // Two living actors walk in together.
    MakeActor("Hostage", Actor::Identifier::Human, {0.5f, 0, 0});
    MakeActor("Gangster", Actor::Identifier::Mafia, {0, 0.5f, 0});
    harness.Step(2);
    ASSERT_EQ(effects->Pool(0)->Count(), 0);
    Engine::SceneObject* played = nullptr;
    // Looks for the copy in use, which is the active child of the effects object. The assertion
    // after the loop covers finding none.
    for (std::size_t i = 0; i < effects->Object()->ChildCount(); ++i)
        if (effects->Object()->Child(i)->ActiveSelf()) played = effects->Object()->Child(i);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->GetTransform().Position(), Engine::Vector3(1, 3, 0));
    EXPECT_LT(Engine::Math::Angle(played->GetTransform().Rotation(), spot->GetTransform().Rotation()), 0.1f)
        << "degrees";
    // Long enough for the effect to end and its copy to return to the pool. A count of 2 would
    // betray a second copy.
    harness.StepSeconds(4);
    EXPECT_EQ(effects->Pool(0)->Count(), 1) << "a second play at once would have needed a second copy";
}

TEST_F(EffectZoneTest, AWalkerThatIsNoActorSetsNothingOff) {
    Effects* effects = MakeEffects();
    Engine::SceneObject* zone = MakeZone("Splash", {0, 0, 0}, {2, 2, 1});
    GameTest::SetField(zone->AddComponent<Effect>(), "_EffectType", "GoalGround");
    // Something that takes move orders but has no actor hub: a cart.
    Engine::SceneObject* cart = Engine::SceneObject::Create("Cart");
    cart->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    cart->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    cart->AddComponent<FakeMover>();
    harness.Step(2);
    // GoalGround is kept in pool 1, and its idle copy is still there, so the cart was ignored.
    EXPECT_EQ(effects->Pool(1)->Count(), 1);
    // Shows that the zone works and that the cart did not spend its play. Without this the check
    // above would also pass for a zone that never reacts.
    MakeActor("Hostage", Actor::Identifier::Human, {0.5f, 0, 0});
    harness.Step(2);
    EXPECT_EQ(effects->Pool(1)->Count(), 0) << "the first living actor plays it";
}

}  // namespace
