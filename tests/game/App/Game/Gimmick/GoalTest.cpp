// The goal as a layout places it: the walker is sent through the door, the door opens, and the first
// arrival completes the stage with one burst of the ground effect.
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "game/Core/Effect/EffectPool.h"

using namespace GimmickTest;

namespace {

class GoalTest : public GimmickTestBase {
protected:
    GoalTest() {
        gc = Play();
        goal = Engine::Instantiate(harness.GetRuntime().Assets().LoadTemplate("Templates/Gimmick/Goal"));
        door = goal->Find("Door")->GetComponent<Engine::Animator>();
    }
    int Completions() const {
        int n = 0;
        for (const auto& e : harness.TraceOf("status")) n += e["status"] == "Complete";
        return n;
    }
    // Where the template puts its target: in the doorway, at the height of a standing hostage's centre.
    static constexpr Engine::Vector3 kTarget{0, 0.5f, 0};
    static constexpr Engine::Vector3 kInZone{0.6f, 0.5f, 0};
    static constexpr Engine::Vector3 kOutside{2.5f, 0.5f, 0};

    GameController* gc = nullptr;
    Engine::SceneObject* goal = nullptr;
    Engine::Animator* door = nullptr;
};

TEST_F(GoalTest, TwoEntriesQueueTwoOrdersAndOnlyTheFirstArrivalPlaysTheGroundEffect) {
    Effects* effects = MakeEffects();
    ActorParts hostage = MakeActor("Hostage", Actor::Identifier::Human, kOutside);
    harness.Step(2);
    EXPECT_FALSE(door->Enabled()) << "the door waits for someone to walk in";
    for (int entry = 0; entry < 2; ++entry) {
        hostage.root->GetTransform().SetPosition(kInZone);
        harness.Step(2);
        hostage.root->GetTransform().SetPosition(kOutside);
        harness.Step(2);
    }
    ASSERT_EQ(hostage.mover->received.size(), 2u);
    EXPECT_TRUE(door->Enabled());
    for (const auto& order : hostage.mover->received) {
        EXPECT_EQ(order->ActionType, Actor::ActionType::Move);
        EXPECT_EQ(order->TargetPos, kTarget);
    }

    hostage.root->GetTransform().SetPosition(kInZone);
    hostage.mover->speed = 1;
    harness.StepSeconds(0.3);
    EXPECT_EQ(gc->Status(), GameStatus::Play) << "still on the way";
    harness.StepSeconds(0.4);
    EXPECT_EQ(gc->Status(), GameStatus::Complete);
    ASSERT_TRUE(hostage.mover->received[0]->IsStarted);
    EXPECT_EQ(effects->Pool(1)->Count(), 0) << "the ground burst is playing";

    // The second order (and the third, from standing in the zone again) arrives at once.
    harness.StepSeconds(0.5);
    EXPECT_TRUE(hostage.mover->queue.empty());
    EXPECT_EQ(hostage.mover->current, nullptr);
    EXPECT_EQ(Completions(), 1);
    // A second burst while the first played would have grown the pool by a copy.
    harness.StepSeconds(3);
    EXPECT_EQ(effects->Pool(1)->Count(), 1) << "one burst, back in its pool";
}

TEST_F(GoalTest, AnOrderNobodyStartedStartsOnceTheDoorStandsOpen) {
    // No effect manager in this scene: completing must not need one.
    ActorParts walker = MakeActor("Walker", Actor::Identifier::Mafia, kInZone);
    walker.mover->startsOrders = false;
    walker.mover->speed = 1;
    harness.Step(2);
    ASSERT_EQ(walker.mover->received.size(), 1u);
    const auto order = walker.mover->received[0];
    EXPECT_TRUE(door->Enabled());
    harness.StepSeconds(0.4);
    EXPECT_FALSE(order->IsStarted) << "the door is still swinging open";
    EXPECT_LT(door->GetCurrentStateInfo(0).normalizedTime, 1.0f);
    harness.StepSeconds(0.3);
    EXPECT_TRUE(door->GetCurrentStateInfo(0).IsName("Open"));
    EXPECT_TRUE(order->IsStarted);
    harness.StepSeconds(0.6);
    EXPECT_EQ(gc->Status(), GameStatus::Complete);
    EXPECT_LT(glm::length(walker.root->GetTransform().Position() - kTarget), 0.15f) << "it arrived in the doorway";
}

}  // namespace
