// Switching a pair of layers off and on again while bodies already touch.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::Ground;

struct OrderCase {
    const char* name;
    bool ropeFirst;  // the order the two layers are named in the calls
};

class PhysicsLayerIgnore : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PhysicsLayerIgnore, IgnoringDropsARestingBodyAndRestoringHoldsTheNextOne) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    // The shipped matrix keeps rope links off every layer; the case starts from an open one.
    h.GetRuntime().GetSettings().Set("physics", "layerCollisionMatrix", nlohmann::json::object());
    const int rope = LayerMask::NameToLayer("Rope");
    const int a = GetParam().ropeFirst ? rope : 0;
    const int b = GetParam().ropeFirst ? 0 : rope;
    Ground();
    SceneObject* resting = Box("Resting", {0, 0.5f, 0}, {1, 1, 1}, 1);
    resting->SetLayer(rope);
    h.Step(30);
    ASSERT_NEAR(resting->GetTransform().Position().y, 0.5f, 0.05f);

    Physics::IgnoreLayerCollision(a, b);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(rope, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, rope));
    h.Step(30);
    EXPECT_LT(resting->GetTransform().Position().y, -1.0f) << "the pair that already touched no longer holds it";

    Physics::IgnoreLayerCollision(a, b, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(rope, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, rope));
    SceneObject* next = Box("Next", {3, 1, 0}, {1, 1, 1}, 1);
    next->SetLayer(rope);
    h.StepSeconds(1);
    EXPECT_NEAR(next->GetTransform().Position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsOrders, PhysicsLayerIgnore,
                         ::testing::Values(OrderCase{"RopeThenDefault", true}, OrderCase{"DefaultThenRope", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The other way round: the pair of layers stays apart and a resting body moves to the one its ground ignores.
TEST(PhysicsLayerIgnore, RestingBodyMovedToAnIgnoredLayerFallsThrough) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    h.GetRuntime().GetSettings().Set("physics", "layerCollisionMatrix", nlohmann::json::object());
    const int rope = LayerMask::NameToLayer("Rope");
    Physics::IgnoreLayerCollision(rope, 0);
    Ground();
    SceneObject* resting = Box("Resting", {0, 0.5f, 0}, {1, 1, 1}, 1);
    h.Step(30);
    ASSERT_NEAR(resting->GetTransform().Position().y, 0.5f, 0.05f);

    resting->SetLayer(rope);
    h.Step(30);
    EXPECT_LT(resting->GetTransform().Position().y, -1.0f) << "the ground no longer holds it";
}

}  // namespace
