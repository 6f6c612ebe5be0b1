// Walking orders: turning and braking, arrival, holding still, zone-bound orders and the warp that takes
// the walker through a pipe. The walker here has no physics of its own; the mover moves its transform.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ActorFixture.h"
#include "engine/Core/Time.h"
#include "game/App/Game/Actor/ActionData.h"
#include "game/App/Game/Actor/WarpParam.h"

using namespace ActorTest;

namespace {

// Fixture for a lone walker under a mover. Walker() has to run before Order(), because Order()
// goes through the mover pointer that Walker() fills. The finished counter rises only through an
// order's callback, so an order that is dropped without arriving leaves it at 0.
class MoverTest : public ActorStage {
protected:
    // Standing at the origin facing +z, playable and on the ground.
    Actor::Provider* Walker() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Walker");
        auto* prov = o->AddComponent<Actor::Provider>();
        prov->SetIdentifier(Actor::Identifier::Human);
        mover = o->AddComponent<Actor::Mover>();
        prov->SetIsPlayable(true);
        prov->SetActionStatus(ActionStatus::Move);
        return prov;
    }
    // The order is shared with the mover, so a test can still read IsStarted after the mover has
    // let go of it, and can still edit its fields after it was queued.
    std::shared_ptr<Actor::ActionData> Order(Engine::Vector3 target) {
        auto order = std::make_shared<Actor::ActionData>();
        order->TargetPos = target;
        order->OnFinished = [this] { ++finished; };
        mover->SetAction(order);
        return order;
    }
    Actor::Mover* mover = nullptr;
    int finished = 0;
};

TEST_F(MoverTest, ATargetBehindBrakesToAStandWhileTurningAndSpeedsUpOnlyWithinTheCone) {
    Actor::Provider* prov = Walker();
    prov->SetMoveSpeed(2);
    const Engine::Vector3 target{0, 0, -5};
    Order(target);
    // Seeded with the starting speed of 2, so even the first frame may not raise the speed: the
    // target lies at a dot of -1 from the facing direction.
    float last = prov->MoveSpeed();
    bool stopped = false, accelerating = false;
    // The loop leaves on arrival; the 240 frame cap turns a walker that circles or stalls into a
    // failed finished count instead of a hang.
    for (int i = 0; i < 240 && finished == 0; ++i) {
        harness->Step();
        const Engine::Transform& t = prov->GetTransform();
        Engine::Vector3 to = target - t.Position();
        to.y = 0;
        const float dot = glm::dot(glm::normalize(to), t.Forward());
        const float speed = prov->MoveSpeed();
        // A rise in speed needs both a heading within a dot of 0.9, about 26 degrees, and a stand
        // seen on an earlier frame, since stopped is updated below this check.
        if (speed > last) {
            EXPECT_GE(dot, 0.9f) << "frame " << i;
            EXPECT_TRUE(stopped) << "it came to a stand before speeding up again";
            accelerating = true;
        }
        // The flag is frozen once the walker speeds up, so the braking stand is what counts and
        // not a later stop.
        if (!accelerating) stopped = stopped || speed == 0;
        // Outside the cone the speed may hold or fall, but a rise is an error.
        if (dot < 0.9f) {
            EXPECT_LE(speed, last) << "frame " << i;
        }
        EXPECT_LE(speed, 2.0f);
        last = speed;
    }
    EXPECT_TRUE(accelerating);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mover->Current(), nullptr);
}

// The count is what is expected after a single step; both cases end at exactly one once more time
// has passed.
struct ArrivalCase {
    float squaredDistance;
    int finishedAtOnce;
};

class Arrival : public MoverTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, AnOrderWithinTheSquaredDistanceFinishesOnceAndIsDropped) {
    Walker();
    // Straight behind, so the first step turns without moving.
    Order({0, 0, -std::sqrt(GetParam().squaredDistance)});
    harness->Step();
    EXPECT_EQ(finished, GetParam().finishedAtOnce);
    // The extra second gives the farther order time to turn and arrive, and would expose a second
    // callback from the nearer one.
    harness->StepSeconds(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(mover->Current(), nullptr);
    EXPECT_FALSE(mover->IsExistAction());
}

// The pair straddles a squared distance of 0.02: about 0.1411 units away counts as arrived at
// once, about 0.1418 does not.
INSTANTIATE_TEST_SUITE_P(Table, Arrival, ::testing::Values(ArrivalCase{0.0199f, 1}, ArrivalCase{0.0201f, 0}));

TEST_F(MoverTest, StopMoveHoldsTheSpeedAtZeroAndKeepsTheOrder) {
    Actor::Provider* prov = Walker();
    auto order = Order({0, 0, 3});
    harness->StepSeconds(0.3);
    // Without real speed here, the hold checked below would pass for a walker that had not set
    // off.
    ASSERT_GT(prov->MoveSpeed(), 0);
    prov->SetIsStopMove(true);
    // One step lets the stop take effect before the position is recorded; from then on it must
    // match exactly, with no drift.
    harness->Step();
    const Engine::Vector3 held = prov->GetTransform().Position();
    harness->StepSeconds(0.5);
    EXPECT_EQ(prov->MoveSpeed(), 0);
    EXPECT_EQ(prov->GetTransform().Position(), held);
    EXPECT_EQ(mover->Current(), order);
    // No new order is given, so the arrival below proves that the held one resumes.
    prov->SetIsStopMove(false);
    harness->StepSeconds(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(MoverTest, NoWalkingOutsideMoveAndIdleBrakingWithoutOrders) {
    Actor::Provider* prov = Walker();
    prov->SetActionStatus(ActionStatus::Air);
    auto order = Order({0, 0, 3});
    harness->StepSeconds(0.5);
    EXPECT_FALSE(order->IsStarted) << "orders wait in the queue until the actor walks";
    EXPECT_TRUE(mover->IsExistAction());

    // The waiting order has to go first, or the switch to Move would start it and the speed would
    // no longer show plain braking.
    mover->ClearAction();
    prov->SetActionStatus(ActionStatus::Move);
    prov->SetMoveSpeed(1);
    harness->Step();
    // Braking takes 5 units per second: a step of 0.02 s would bring 1 down to 0.9. The following
    // half second is worth 2.5, more than is left, so the exact 0 also shows that the speed does
    // not go negative.
    EXPECT_NEAR(prov->MoveSpeed(), 1 - 5 * Engine::Time::DeltaTime(), 1e-5);
    harness->StepSeconds(0.5);
    EXPECT_EQ(prov->MoveSpeed(), 0);
}

struct ZoneCase {
    const char* name;
    bool inside;
    bool enabled;
    bool started;
};

class ZoneOrder : public MoverTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneOrder, AZoneBoundOrderIsTakenOnlyInsideAnEnabledZone) {
    Actor::Provider* prov = Walker();
    auto* zone = Engine::SceneObject::Create("Zone")->AddComponent<Engine::BoxCollider>();
    zone->SetIsTrigger(true);
    zone->SetEnabled(GetParam().enabled);
    // The contact is entered by hand, so the case does not depend on a physics overlap.
    if (GetParam().inside) prov->ContactTriggerColliders().emplace_back(zone);
    auto order = Order({0, 0, 3});
    order->ActionType = Actor::ActionType::MoveRange;
    order->Collider = zone;
    harness->Step();
    EXPECT_EQ(order->IsStarted, GetParam().started);
    EXPECT_EQ(mover->Current() == order, GetParam().started);
    // IsExistAction tells of waiting orders, not the current one. It is false in every row: a
    // taken order has left the queue, and a refused one is discarded instead of waiting as it does
    // in the air.
    EXPECT_FALSE(mover->IsExistAction());
    if (!GetParam().started) return;
    // Leaving the zone drops the order where the walker stands.
    prov->ContactTriggerColliders().clear();
    harness->Step();
    // The order ends without its callback, so leaving the zone does not count as arrival.
    EXPECT_EQ(mover->Current(), nullptr);
    EXPECT_EQ(finished, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ZoneOrder,
                         ::testing::Values(ZoneCase{"inside", true, true, true},
                                           ZoneCase{"outside", false, true, false},
                                           ZoneCase{"disabled", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, AWarpWalksToTheEntranceThroughThePipeAndOutOfTheExit) {
    Actor::Provider* prov = Walker();
    Engine::SceneObject* o = prov->Object();
    auto* body = o->AddComponent<Engine::RigidBody>();
    // There is no ground in this scene, so gravity would pull the walker away from the heights
    // checked at the end.
    body->SetUseGravity(false);
    auto* box = o->AddComponent<Engine::BoxCollider>();
    prov->SetRigid(body);
    prov->SetCollider(box);
    auto* warper = o->AddComponent<Actor::Warper>();
    auto* zone = Engine::SceneObject::Create("PipeZone")->AddComponent<Engine::BoxCollider>();
    zone->SetIsTrigger(true);
    prov->ContactTriggerColliders().emplace_back(zone);

    // The entrance leads down from y 0 to -1 at x 1, and the exit leads up from y -1 to 0 at x -2.
    Actor::WarpParam param;
    param.EnterS = {1, 0, 0};
    param.EnterE = {1, -1, 0};
    param.ExitS = {-2, -1, 0};
    param.ExitE = {-2, 0, 0};
    param.Collider = zone;
    warper->Start(param);
    auto later = Order({3, 0, 0});  // queued behind the warp; the warp drops it

    // The walk to the entrance still runs under Move; the status turns to Warp when the pipe takes
    // over, with the speed at 0 and the queue emptied.
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Warp; }));
    EXPECT_EQ(prov->MoveSpeed(), 0);
    EXPECT_FALSE(mover->IsExistAction());
    harness->StepSeconds(0.6);  // at the entrance: into the pipe
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(box->Enabled());
    harness->StepSeconds(1.0);  // out of the exit
    // The walker is already on the exit side while the status is still Warp, so position alone
    // does not mean that the warp is over.
    EXPECT_LT(prov->GetTransform().Position().x, -1.9f);
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Warp);
    harness->StepSeconds(1.0);
    EXPECT_EQ(prov->GetActionStatus(), ActionStatus::Move);
    // The body and box that the warp switched over must be given back, or the walker would stay
    // without physics.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(box->Enabled());
    const Engine::Vector3 at = prov->GetTransform().Position();
    EXPECT_NEAR(at.x, -2, 1e-4);
    EXPECT_NEAR(at.y, 0, 1e-4);
    // The walker started facing +z, so a yaw of 180 leaves it facing -z out of the pipe.
    EXPECT_NEAR(prov->GetTransform().EulerAngles().y, 180, 1e-2);
    EXPECT_FALSE(later->IsStarted);
}

class WalkingOff : public ActorStage {};

TEST_F(WalkingOff, AWalkOverAnEdgeIsDroppedOnceTheGroundIsGone) {
    Ground(0, -1, 2, 0.2f, "Ledge");  // x from -2 to 0
    // The floor lies three units lower and reaches under the target's x, so the walker has
    // somewhere to land.
    Ground(-3, 0, 8, 0.2f, "Floor");
    Actor::Provider* prov = Hostage({-1, 0.6f, 0});
    auto* mover = prov->GetComponent<Actor::Mover>();
    harness->Step();
    Release(prov);
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Move; }, 60));
    auto order = std::make_shared<Actor::ActionData>();
    // The target is three units past the ledge's edge at x 0, which makes the straight walk lead
    // over the drop.
    order->TargetPos = {3, 0.5f, 0};
    int finished = 0;
    order->OnFinished = [&] { ++finished; };
    mover->SetAction(order);
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Air; }, 300))
        << "it walks off the ledge";
    ASSERT_TRUE(StepUntil([&] { return prov->GetActionStatus() == ActionStatus::Move; }, 120)) << "and lands below";
    // The order had started, yet it is gone after the landing and its callback did not run: a fall
    // abandons a walk rather than pausing it.
    EXPECT_EQ(mover->Current(), nullptr);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(order->IsStarted);
    harness->StepSeconds(1.0);
    EXPECT_EQ(prov->MoveSpeed(), 0) << "standing where it landed";
    // Staying short of x 2 shows that the walker did not carry on towards 3 after landing.
    EXPECT_LT(prov->GetTransform().Position().x, 2);
}

}  // namespace
