// Back-and-forth motion: where the run starts, where it stops, and the bodies it leaves alone.
#include <gtest/gtest.h>

#include <cmath>

#include "GimmickFixture.h"
#include "game/App/Game/Gimmick/MovePingpong.h"
#include "tests/game/Support/DesignerFields.h"

using namespace GimmickTest;
using Tessera::App::Game::Gimmick::MovePingpong;

namespace {

class MovePingpongTest : public GimmickTestBase {
protected:
    // A floating platform at (1, 2, 0) whose leg runs 2 units along +x (speed 1 for 2 s), unless told otherwise.
    MovePingpong* MakePlatform(nlohmann::json fields = nlohmann::json::object()) {
        platform = Engine::SceneObject::Create("Platform");
        platform->GetTransform().SetPosition({1, 2, 0});
        body = platform->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        platform->AddComponent<Engine::BoxCollider>()->SetSize({1, 0.2f, 1});
        auto* mover = platform->AddComponent<MovePingpong>();
        GameTest::SetField(mover, "_Speed", 1);
        GameTest::SetField(mover, "_MoveSec", 2);
        for (auto& [k, v] : fields.items()) GameTest::SetField(mover, k, v);
        return mover;
    }
    Engine::Vector3 At() const { return platform->GetTransform().Position(); }
    Engine::SceneObject* platform = nullptr;
    Engine::RigidBody* body = nullptr;
};

TEST_F(MovePingpongTest, StartingHalfwayRunsOnFromTheDesignedPosition) {
    Play();
    MakePlatform({{"_StartPos", 0.5}});
    harness.Step(3);
    EXPECT_NEAR(At().y, 2, 1e-5f);
    EXPECT_GT(At().x, 1.0f);
    EXPECT_LT(At().x, 1.1f);
    // Half a leg on (1 s) it turns at the far end, 1 unit on, and comes back through the designed position.
    float farthest = 0;
    for (int i = 0; i < 100; ++i) {
        harness.Step();
        farthest = std::max(farthest, At().x);
    }
    EXPECT_NEAR(farthest, 2, 0.03f);
    EXPECT_LT(At().x, 1.1f);
}

TEST_F(MovePingpongTest, OneLoopStopsExactlyBackAtTheBase) {
    Play();
    MakePlatform({{"_LoopCount", 1}, {"_MoveSec", 0.5}, {"_Angle", 90}});
    float highest = 0;
    // One trip there and back takes 1 s.
    for (int i = 0; i < 60; ++i) {
        harness.Step();
        highest = std::max(highest, At().y);
    }
    EXPECT_NEAR(highest, 2.5f, 0.03f) << "a 90 degree leg rises";
    EXPECT_FLOAT_EQ(At().y, 2.0f);
    EXPECT_NEAR(At().x, 1.0f, 1e-5f);
    harness.Step(30);
    EXPECT_FLOAT_EQ(At().y, 2.0f) << "and stays there";
}

TEST_F(MovePingpongTest, ShakesAcrossItsLegOnTheSineOfItsOwnClock) {
    Play();
    // A leg along +x at 1 unit a second; the shake runs along dir x (0, 0, -1), world up, twice a second.
    MakePlatform({{"_ShakeRange", 0.25}, {"_ShakeSpeed", 2}});
    float highest = 2, lowest = 2, firstSwingAt = -1, firstSwingY = 2;
    for (int i = 0; i < 40; ++i) {
        harness.Step();
        highest = std::max(highest, At().y);
        lowest = std::min(lowest, At().y);
        if (firstSwingAt < 0 && std::fabs(At().y - 2) > 0.2f) {
            firstSwingAt = At().x;
            firstSwingY = At().y;
        }
        ASSERT_NEAR(At().z, 0, 1e-5f);
    }
    EXPECT_GT(firstSwingY, 2) << "up first, a quarter shake in";
    EXPECT_NEAR(firstSwingAt, 1.125f, 0.06f);
    EXPECT_NEAR(highest, 2.25f, 0.02f);
    EXPECT_NEAR(lowest, 1.75f, 0.02f);
}

struct HoldCase {
    const char* what;
    bool kinematic;
    GameStatus status;
};

class PingpongHolds : public MovePingpongTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(PingpongHolds, LeavesTheBodyWhereItIs) {
    const HoldCase& c = GetParam();
    GameController* gc = Play();
    gc->SetStatus(c.status);
    MakePlatform();
    body->SetIsKinematic(c.kinematic);
    harness.Step(30);
    EXPECT_EQ(At(), Engine::Vector3(1, 2, 0));
}

INSTANTIATE_TEST_SUITE_P(Table, PingpongHolds,
                         ::testing::Values(HoldCase{"KinematicBody", true, GameStatus::Play},
                                           HoldCase{"TitleShowing", false, GameStatus::Top},
                                           HoldCase{"StageLost", false, GameStatus::GameOver}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MovePingpongTest, StopsDeadWhereTheStageEnds) {
    GameController* gc = Play();
    MakePlatform();
    harness.Step(20);
    gc->SetStatus(GameStatus::Complete);
    harness.Step();
    const Engine::Vector3 stopped = At();
    EXPECT_GT(stopped.x, 1.2f) << "it was on its way";
    harness.Step(30);
    EXPECT_NEAR(glm::length(At() - stopped), 0, 1e-4f);
}

class PingpongRider : public MovePingpongTest, public ::testing::WithParamInterface<float> {};

TEST_P(PingpongRider, ARiderStandingOnThePlatformTravelsWithIt) {
    Play();
    MakePlatform({{"_Angle", GetParam()}, {"_Speed", 0.5}, {"_MoveSec", 1}});
    // Built as a platform template builds it: heavy, upright, in the play plane, not falling.
    body->SetMass(50);
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation | Engine::RigidbodyConstraints::FreezePositionZ);
    Engine::SceneObject* rider = Engine::SceneObject::Create("Rider");
    rider->GetTransform().SetPosition({1, 2.6f, 0});
    rider->AddComponent<Engine::RigidBody>()->SetFreezeRotation(true);
    rider->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 1, 0.4f});
    harness.Step(10);
    const Engine::Vector3 offset = rider->GetTransform().Position() - At();
    float travelled = 0, slip = 0;
    for (int i = 0; i < 150; ++i) {
        const float before = At().x + At().y;
        harness.Step();
        travelled += std::fabs(At().x + At().y - before);
        const Engine::Vector3 now = rider->GetTransform().Position() - At();
        slip = std::max(slip, std::fabs(now.x - offset.x));
        // The turns are sudden: the rider lifts off a little at the top and slides a little at each end.
        ASSERT_NEAR(now.y, offset.y, 0.08f) << "frame " << i;
    }
    EXPECT_GT(travelled, 1.0f) << "the platform went back and forth";
    EXPECT_LT(slip, 0.15f) << "the rider stays well within the platform's 0.3 of play";
}

INSTANTIATE_TEST_SUITE_P(Table, PingpongRider, ::testing::Values(0.0f, 90.0f),
                         [](const auto& info) { return info.param == 0 ? "Sideways" : "UpAndDown"; });

}  // namespace
