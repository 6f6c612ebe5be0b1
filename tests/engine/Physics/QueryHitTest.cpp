// What a query hit tells: the very collider of a compound body that was hit, and how far along the cast.
#include <array>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;

// A body with two child boxes, "Left" at x = -1 on "Default" and "Right" at x = 1 on "Rope".
class PhysicsCompoundQuery : public ::testing::Test {
protected:
    void SetUp() override {
        rope_ = LayerMask::NameToLayer("Rope");
        auto* root = SceneObject::Create("Body");
        root->AddComponent<RigidBody>()->SetUseGravity(false);
        for (float x : {-1.0f, 1.0f}) {
            auto* child = SceneObject::Create(x < 0 ? "Left" : "Right", root);
            child->GetTransform().SetLocalPosition({x, 0, 0});
            child->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
            if (x > 0) child->SetLayer(rope_);
        }
    }
    Testing::Harness h_;
    int rope_ = 0;
};

TEST_F(PhysicsCompoundQuery, RaycastNamesTheChildColliderItHitAndHonoursItsLayer) {
    RaycastHit hit;
    for (float x : {-1.0f, 1.0f}) {
        ASSERT_TRUE(Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit)) << x;
        EXPECT_EQ(hit.collider->Object()->Name(), x < 0 ? "Left" : "Right");
        EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    }
    EXPECT_FALSE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit, Physics::Infinity, ~(1 << rope_)));
    EXPECT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit, Physics::Infinity, ~(1 << rope_)));
}

TEST(PhysicsBoxCast, ReportsTheDistanceTravelledToTheHit) {
    Testing::Harness h;
    Box("Wall", {3, 0, 0}, {1, 4, 4});
    std::array<RaycastHit, 4> hits;
    ASSERT_EQ(Physics::BoxCast({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, hits), 1);
    EXPECT_NEAR(hits[0].distance, 2.25f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 0.02f);
    EXPECT_EQ(hits[0].collider->Object()->Name(), "Wall");
    EXPECT_EQ(Physics::BoxCast({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, hits, Math::Identity, 2.0f), 0);
}

}  // namespace
