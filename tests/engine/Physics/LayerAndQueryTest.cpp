/*
 * Checks that layers, masks and trigger settings decide which colliders meet in the simulation and
 * which ones a query finds. The exclusion cases drop a box onto the ground, run a second of steps,
 * then read the box's height and the ground's contact log. The query cases share a fixture that
 * lays two boxes along the x axis and casts or overlaps straight away, with no frame run in
 * between. Both build the harness before they create scene objects.
 */
#include <array>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::ContactLog;
using PhysicsTest::Ground;

TEST(PhysicsLayers, NamesAndMasksComeFromTheLayerTable) {
    Testing::Harness h;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("IgnoreRaycast"), Physics::IgnoreRaycastLayer);
    const int rope = LayerMask::NameToLayer("Rope");
    ASSERT_GT(rope, 5);
    EXPECT_EQ(LayerMask::LayerToName(rope), "Rope");
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // An unknown name reads as -1 and must add no bit, since shifting by -1 is undefined. With
    // "Rope" at 8 the mask is 1 | 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Rope", "NoSuchLayer"}), 1 | (1 << rope));
}

// How a falling box on layer "Rope" is kept away from the ground.
struct Exclusion {
    const char* name;
    bool byMatrix;
    bool byIgnorePair;
};

class PhysicsLayerExclusion : public ::testing::TestWithParam<Exclusion> {};

TEST_P(PhysicsLayerExclusion, ExcludedPairNeitherCollidesNorReports) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    // The shipped matrix keeps rope links off every layer; each case starts from an open one.
    h.GetRuntime().GetSettings().Set("physics", "layerCollisionMatrix",
                                     GetParam().byMatrix ? nlohmann::json{{"Rope", {"Default"}}} : nlohmann::json::object());
    SceneObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    SceneObject* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 1);
    box->SetLayer(LayerMask::NameToLayer("Rope"));
    // This way out names two colliders, not two layers, so both objects need their collider by
    // now.
    if (GetParam().byIgnorePair)
        Physics::IgnoreCollision(box->GetComponent<BoxCollider>(), ground->GetComponent<BoxCollider>());
    // At 9.81 a box that nothing stops falls about 4.9 in a second, from y = 1 to about -3.9. One
    // that lands rests at 0.5, so -1 separates the two outcomes clearly.
    h.StepSeconds(1);
    const bool excluded = GetParam().byMatrix || GetParam().byIgnorePair;
    EXPECT_EQ(box->GetTransform().Position().y < -1.0f, excluded);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), excluded ? 0 : 1);
}

// "None" is the control: it shows that the box does land and report when nothing excludes the
// pair.
INSTANTIATE_TEST_SUITE_P(PhysicsWays, PhysicsLayerExclusion,
                         ::testing::Values(Exclusion{"None", false, false}, Exclusion{"Matrix", true, false},
                                           Exclusion{"IgnorePair", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A solid box on "Rope" at x = 2 and a trigger box on "Default" at x = 4, both on the ray's line.
class PhysicsQueries : public ::testing::Test {
protected:
    void SetUp() override {
        rope_ = LayerMask::NameToLayer("Rope");
        solid_ = Box("Solid", {2, 0, 0}, {1, 1, 1});
        solid_->SetLayer(rope_);
        trigger_ = Box("Zone", {4, 0, 0}, {1, 1, 1});
        trigger_->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    // Declared first, so the harness is built before the objects and outlives the pointers below,
    // which the fixture never deletes.
    Testing::Harness h_;
    int rope_ = 0;
    SceneObject* solid_ = nullptr;
    SceneObject* trigger_ = nullptr;
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestAcceptedCollider) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Object(), solid_);
    // The solid box is 1 wide around x = 2, so its near face is at 1.5 and its normal points back
    // along the ray.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // All bits but the rope's, so the ray passes the solid box and can only meet the trigger
    // behind it.
    const int noRope = ~(1 << rope_);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, noRope, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->Object(), trigger_);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, noRope, QueryTriggerInteraction::Ignore));
    // A reach of 1 ends before the face at 1.5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.0f));
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 10, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 2u);

    // The game's default setting lets queries see triggers; switching it off changes UseGlobal.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, noRope));
}

struct MaskCase {
    const char* name;
    bool includeRope;
    QueryTriggerInteraction triggers;
    int expected;  // colliders found by each of the three queries
};

// The base fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PhysicsQueryMasks : public PhysicsQueries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsQueryMasks, BoxCastAndOverlapsHonourMaskAndTriggers) {
    const MaskCase& c = GetParam();
    const int mask = c.includeRope ? Physics::AllLayers : ~(1 << rope_);
    std::array<RaycastHit, 8> hits;
    std::array<Collider*, 8> found;
    EXPECT_EQ(Physics::BoxCast({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, hits, Math::Identity, 10, mask, c.triggers), c.expected);
    EXPECT_EQ(Physics::OverlapBox({3, 0, 0}, {1.2f, 0.2f, 0.2f}, found, Math::Identity, mask, c.triggers), c.expected);
    // The sphere spans x = 1.8 to 4.2, so it cuts into the solid box, which ends at 2.5, and the
    // trigger, which starts at 3.5.
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 1.2f, found, mask, c.triggers), c.expected);
}

INSTANTIATE_TEST_SUITE_P(PhysicsCases, PhysicsQueryMasks,
                         ::testing::Values(MaskCase{"All", true, QueryTriggerInteraction::Collide, 2},
                                           MaskCase{"SolidsOnly", true, QueryTriggerInteraction::Ignore, 1},
                                           MaskCase{"NoRope", false, QueryTriggerInteraction::Collide, 1},
                                           MaskCase{"Nothing", false, QueryTriggerInteraction::Ignore, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, BuffersBoundTheResultsAndDisabledCollidersAreGone) {
    std::array<Collider*, 1> one;
    // Radius 2 reaches both boxes, but the count stops at the buffer's size of one.
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 2.0f, one), 1);
    trigger_->GetComponent<BoxCollider>()->SetEnabled(false);
    std::array<Collider*, 4> four;
    // Now there is room for four, so a count of one means the disabled collider was left out, not
    // cut off.
    ASSERT_EQ(Physics::OverlapSphere({3, 0, 0}, 2.0f, four), 1);
    EXPECT_EQ(four[0]->Object(), solid_);
}

}  // namespace
