// The hit pipeline every hitter shares: which receiver gets the record, who is spared, what the hitter
// reports about the outcome and in which order it all happens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GimmickFixture.h"
#include "engine/Physics/Collider.h"
#include "game/App/Game/Collision/Dead.h"
#include "game/App/Game/Gimmick/Attacker.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Tessera::App::Game::Collision::Dead;
using Tessera::App::Game::Gimmick::Attacker;
using ::testing::ElementsAre;

namespace {

// A kill zone that notes, at each step of a hit, what it reports about the outcome.
class LoggingDead : public Dead {
public:
    // Public because the victim's recorder and the stream's subscriber write here too. One list
    // for the three sources is what makes their order visible.
    std::vector<std::string> log;

protected:
    void OnHit(Engine::Collider& collider) override {
        // IsKilled() is read before the record has been delivered, so the outcome must already be
        // decided when OnHit() is called.
        log.push_back("OnHit " + collider.Object()->Name() + (IsKilled() ? " killed" : " spared"));
    }
};

// A hitter that gives each victim a fresh record of its own, as shells do, rather than editing the shared one.
class FreshRecordDead : public Dead {
protected:
    void OnHit(Engine::Collider& collider) override {
        // A copy keeps everything the current record says, such as its Death type, and only Power
        // is changed. Replacing `_Param` leaves the record handed to an earlier victim untouched.
        auto own = std::make_shared<Collision::HitParam>(*_Param);
        own->Power = collider.GetTransform().Position();
        _Param = own;
    }
};

class AttackerTest : public GimmickTestBase {
protected:
    // The hitter's trigger: a 4 x 4 box around the origin.
    template <class T>
    T* MakeHitter(Engine::Vector3 position = {0, 0, 0}) {
        return MakeZone("Hitter", position, {4, 4, 1})->AddComponent<T>();
    }
    // The names of the struck colliders' objects, as the hit stream reports them.
    void WatchStruck(Attacker* hitter) {
        // Must be called before the steps in which hits are expected. A collider lands in `struck`
        // only if its hit reached the stream, so the list also shows which ones were passed over.
        hitter->OnHitObservable().Subscribe([this](Engine::Collider* c) { struck.push_back(c->Object()->Name()); });
    }
    std::vector<std::string> struck;
};

TEST_F(AttackerTest, HandsTheRecordOverBeforeTheStreamAndReportsAKillOnBothSides) {
    auto* hitter = MakeHitter<LoggingDead>();
    ActorParts hostage = MakeActor("Hostage", Actor::Identifier::Human, {1, 0, 0});
    // Points the victim's recorder at the hitter's own log, where it adds the "deliver" entry.
    hostage.hit->log = &hitter->log;
    hitter->OnHitObservable().Subscribe([hitter](Engine::Collider* c) {
        hitter->log.push_back("stream " + c->Object()->Name() + (hitter->IsKilled() ? " killed" : " spared"));
    });
    harness.Step(2);
    // The order is the contract: OnHit() may still change the record, then the receiver gets it,
    // and only then do subscribers hear of it. Both readings of IsKilled() agree around the
    // delivery.
    EXPECT_THAT(hitter->log, ElementsAre("OnHit Hostage killed", "deliver", "stream Hostage killed"));
    ASSERT_EQ(hostage.hit->hits.size(), 1u);
    EXPECT_EQ(hostage.hit->hits[0].Type, Collision::DamageType::Death);
    EXPECT_EQ(hostage.hit->hits[0].DamageTrans.Get(), &hitter->GetTransform());
}

// `isActor` picks an actor or a plain board as the victim, `lethal` picks Dead or the plain
// Attacker as the hitter, and `killed` is what the hitter must report.
struct KilledCase {
    const char* what;
    bool isActor;
    bool startsDead;
    bool lethal;
    bool killed;
};

class KilledReport : public AttackerTest, public ::testing::WithParamInterface<KilledCase> {};

TEST_P(KilledReport, SaysWhetherTheHitEndedALife) {
    const KilledCase& c = GetParam();
    Attacker* hitter = c.lethal ? MakeHitter<Dead>() : MakeHitter<Attacker>();
    bool seen = false, killed = false;
    hitter->OnHitObservable().Subscribe([&, hitter](Engine::Collider*) {
        // `killed` starts as false, so a hit that never came would look like a correct "not
        // killed". `seen` tells the two apart.
        seen = true;
        killed = hitter->IsKilled();
    });
    if (c.isActor) {
        ActorParts victim = MakeActor("Victim", Actor::Identifier::Human, {1, 0, 0});
        // Set before the first step, so the victim is already dead when the hitter meets it.
        if (c.startsDead) victim.prov->SetStatus(Actor::Status::Dead);
    } else {
        // Has a receiver but no actor hub, so there is no life to look up. Gravity is off to keep
        // it inside the zone.
        Engine::SceneObject* board = Engine::SceneObject::Create("Board");
        board->GetTransform().SetPosition({1, 0, 0});
        board->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        board->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        board->AddComponent<HitRecorder>();
    }
    harness.Step(2);
    ASSERT_TRUE(seen);
    EXPECT_EQ(killed, c.killed);
}

// Something that is no actor counts as killed by any hit it receives, even a harmless one. An
// actor counts only if it was alive and the hit was lethal, so hitting a corpse again reports
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, KilledReport,
                         ::testing::Values(KilledCase{"BreakableBoardTouched", false, false, false, true},
                                           KilledCase{"LivingActorKilled", true, false, true, true},
                                           KilledCase{"LivingActorTouchedHarmlessly", true, false, false, false},
                                           KilledCase{"DeadActorHitAgain", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Each actor brings two colliders into the zone, its body's and its arm's, which makes four hits.
// Near splits its two between two receivers, while both of Far's end at the one on its body.
TEST_F(AttackerTest, DeliversToTheColliderOwnReceiverFirstThenToTheNearestAncestor) {
    auto* hitter = MakeHitter<Attacker>();
    WatchStruck(hitter);
    // Two actors whose struck collider is a child "Arm" of the body: one arm has its own receiver.
    auto withArm = [&](const std::string& name, Engine::Vector3 at, bool armReceiver) {
        ActorParts a = MakeActor(name, Actor::Identifier::Human, at);
        Engine::SceneObject* arm = Engine::SceneObject::Create(name + "Arm", a.root);
        arm->GetTransform().SetLocalPosition({0, 0.3f, 0});
        arm->AddComponent<Engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
        // Stays null when the arm is to have no receiver of its own, and that arm's hit then has
        // to climb to the body.
        HitRecorder* own = armReceiver ? arm->AddComponent<HitRecorder>() : nullptr;
        return std::make_pair(a, own);
    };
    auto [near, nearArm] = withArm("Near", {-1, 0, 0}, true);
    ActorParts far = withArm("Far", {1, 0, 0}, false).first;
    harness.Step(2);
    ASSERT_NE(nearArm, nullptr);
    EXPECT_EQ(nearArm->hits.size(), 1u) << "the arm's own receiver";
    EXPECT_EQ(near.hit->hits.size(), 1u) << "the body's collider reached the body's receiver";
    EXPECT_EQ(far.hit->hits.size(), 2u) << "body and arm both reached the body's receiver";
    EXPECT_EQ(struck.size(), 4u);
}

TEST_F(AttackerTest, AColliderWithoutAReceiverIsNoHitAndLeavesTheLastOutcome) {
    auto* hitter = MakeHitter<Attacker>();
    WatchStruck(hitter);
    MakeActor("Survivor", Actor::Identifier::Human, {1, 0, 0});
    harness.Step(2);
    ASSERT_EQ(struck.size(), 1u);
    // Fixes the last outcome as "not killed", the opposite of what the crate would cause, so a
    // wrongly handled crate could not go unnoticed.
    ASSERT_FALSE(hitter->IsKilled());
    // A bare box would count as a kill, being no actor, had it a receiver.
    Engine::SceneObject* crate = Engine::SceneObject::Create("Crate");
    crate->GetTransform().SetPosition({-1, 0, 0});
    crate->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
    crate->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    harness.Step(2);
    // Still one: the crate added nothing, and the survivor, which has not left the zone, was not
    // struck a second time.
    EXPECT_EQ(struck.size(), 1u);
    EXPECT_FALSE(hitter->IsKilled());
}

TEST_F(AttackerTest, AnOwnerSparesItsOwnKindOnly) {
    auto* hitter = MakeHitter<Dead>();
    // Set before any step, since the owner has to be known when the first collider comes in.
    hitter->SetOwnerId(Actor::Identifier::Mafia);
    WatchStruck(hitter);
    ActorParts gangster = MakeActor("Gangster", Actor::Identifier::Mafia, {-1, 0, 0});
    ActorParts hostage = MakeActor("Hostage", Actor::Identifier::Human, {0, 1, 0});
    ActorParts bear = MakeActor("Bear", Actor::Identifier::Bear, {1, 0, 0});
    harness.Step(2);
    EXPECT_TRUE(gangster.hit->hits.empty());
    EXPECT_TRUE(gangster.prov->IsAlive());
    EXPECT_EQ(hostage.hit->hits.size(), 1u);
    EXPECT_EQ(bear.hit->hits.size(), 1u);
    // The spared gangster is missing from the stream as well, so sparing skips the whole hit and
    // not just its delivery. The order is left open because all three are in the zone from the
    // start.
    EXPECT_THAT(struck, ::testing::UnorderedElementsAre("Hostage", "Bear"));
}

TEST_F(AttackerTest, WatchesTheChosenColliderAndStillNamesItselfAsTheHitter) {
    Engine::SceneObject* blade = Engine::SceneObject::Create("Blade");
    blade->GetTransform().SetPosition({0, 3, 0});
    auto* hitter = blade->AddComponent<Dead>();
    Engine::SceneObject* edge = MakeZone("Edge", {0, -3, 0}, {1, 1, 1});
    // Links the hitter to a trigger on another object, at y -3, while the blade itself is at y 3.
    // The two victims stand six units apart, so each can be reached by one of the triggers only.
    GameTest::SetRef(static_cast<Dead*>(hitter), "_Collider", edge->GetComponent<Engine::BoxCollider>());
    ActorParts underEdge = MakeActor("UnderEdge", Actor::Identifier::Human, {0, -3, 0});
    ActorParts underBlade = MakeActor("UnderBlade", Actor::Identifier::Human, {0, 3, 0});
    // The blade's own object carries no trigger; one would not be watched either.
    blade->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    harness.Step(2);
    ASSERT_EQ(underEdge.hit->hits.size(), 1u);
    // The record names the blade's transform and not the edge's, so a victim learns who struck it
    // whichever collider made the contact.
    EXPECT_EQ(underEdge.hit->hits[0].DamageTrans.Get(), &blade->GetTransform());
    EXPECT_TRUE(underBlade.hit->hits.empty());
}

TEST_F(AttackerTest, TheRecordDeliveredIsTheOneOnHitLeftInPlace) {
    MakeHitter<FreshRecordDead>();
    ActorParts left = MakeActor("Left", Actor::Identifier::Human, {-1, 0, 0});
    ActorParts right = MakeActor("Right", Actor::Identifier::Human, {1, 0, 0});
    harness.Step(2);
    ASSERT_EQ(left.hit->hits.size(), 1u);
    ASSERT_EQ(right.hit->hits.size(), 1u);
    // Each Power equals its victim's own position. If both had been given one shared record, or
    // the record from before OnHit(), at least one would be wrong.
    EXPECT_EQ(left.hit->hits[0].Power, Engine::Vector3(-1, 0, 0));
    EXPECT_EQ(right.hit->hits[0].Power, Engine::Vector3(1, 0, 0));
    EXPECT_EQ(right.hit->hits[0].Type, Collision::DamageType::Death);
}

}  // namespace
