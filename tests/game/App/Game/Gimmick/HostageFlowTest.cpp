// The hostage's own components meeting the gimmick templates: steered to the goal and through its door,
// killed on the spikes, carried by the moving platform.
#include <gtest/gtest.h>

#include "../Actor/ActorFixture.h"
#include "engine/Animation/Animator.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"

using namespace ActorTest;

namespace {

// Here the hostage comes from the actor fixture with its own components, so a test follows a
// gimmick's effect through to the stage status. The harness is held by pointer in this fixture.
class HostageFlowTest : public ActorStage {
protected:
    Engine::SceneObject* Place(const std::string& name, Engine::Vector3 at) {
        return Engine::Instantiate(harness->GetRuntime().Assets().LoadTemplate("Templates/Gimmick/" + name), at,
                                   Engine::Math::Identity);
    }
};

TEST_F(HostageFlowTest, ALandedHostageIsWalkedToTheGoalAndCompletesTheStage) {
    Ground(0, 0, 8);
    Place("MoveZone", {-1, 0, 0});
    // The move zone sends 2.5 units to its right, to x 1.5. That is 0.7 short of the goal, so the
    // goal's own order has to bring the hostage the rest of the way.
    Engine::SceneObject* goal = Place("Goal", {2.2f, 0, 0});
    Actor::Provider* hostage = Hostage({-1, 1.5f, 0});
    harness->Step(3);
    Release(hostage);
    // The limit makes a hostage that gets stuck fail the test instead of stepping forever.
    ASSERT_TRUE(StepUntil([&] { return gc->Status() == GameStatus::Complete; }, 600));
    EXPECT_TRUE(hostage->IsAlive());
    EXPECT_TRUE(goal->Find("Door")->GetComponent<Engine::Animator>()->Enabled());
    EXPECT_NEAR(hostage->GetTransform().Position().x, 2.2f, 0.15f) << "it stands in the doorway";
}

TEST_F(HostageFlowTest, AHostageDroppedOnTheSpikesLosesTheStage) {
    Ground(0, 0, 8);
    Place("KillZone", {0, 0, 0});
    Actor::Provider* hostage = Hostage({0.2f, 2, 0});
    harness->Step(3);
    Release(hostage);
    // Waits for the stage to be lost, then checks the hostage's own status, so a loss with the
    // hostage still alive would not pass.
    ASSERT_TRUE(StepUntil([&] { return gc->Status() == GameStatus::GameOver; }, 120));
    EXPECT_EQ(hostage->GetStatus(), Status::Dead);
}

TEST_F(HostageFlowTest, AHostageStandingOnTheMovingPlatformIsCarriedWithIt) {
    Engine::SceneObject* platform = Place("MovingPlatform", {0, 0, 0});
    Actor::Provider* hostage = Hostage({0, 1.2f, 0});
    harness->Step(3);
    Release(hostage);
    // Measuring starts only once the hostage has reached its Move state, so the fall from 1.2 does
    // not count against the tight height check below.
    ASSERT_TRUE(StepUntil([&] { return hostage->GetActionStatus() == ActionStatus::Move; }, 120));
    float travelled = 0;
    for (int i = 0; i < 240; ++i) {
        const float before = platform->GetTransform().Position().x;
        harness->Step();
        // Distances are summed without sign, because the trips there and back would otherwise
        // cancel out.
        travelled += std::fabs(platform->GetTransform().Position().x - before);
        const Engine::Vector3 rel = hostage->GetTransform().Position() - platform->GetTransform().Position();
        ASSERT_LT(std::fabs(rel.x), 0.55f) << "frame " << i;
        ASSERT_NEAR(rel.y, 0.65f, 0.1f) << "frame " << i;
    }
    // The platform's run is one unit long, so 1.5 units of travel mean it has turned at least once
    // with the hostage aboard.
    EXPECT_GT(travelled, 1.5f);
}

}  // namespace
