// Where a joint holds its body: the connected anchor worked out or given, and whether joined bodies touch.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::ContactLog;

struct AnchorCase {
    const char* name;
    bool automatic;
    bool setAfterStart;  // the connected anchor is given once the joint is in the world
    Vector3 pivot;       // where the box's top centre ends up held
};

class PhysicsConnectedAnchor : public ::testing::TestWithParam<AnchorCase> {};

// A box hinged to the world at its top centre (local (0, 0.5, 0), world (0, 2.5, 0)); a given world
// anchor of (1, 2.5, 0) pulls that point over there instead.
TEST_P(PhysicsConnectedAnchor, HoldsTheAnchorWhereTheConnectedAnchorSays) {
    const AnchorCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* box = Box("Box", {0, 2, 0}, {1, 1, 1}, 1);
    auto* hinge = box->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetAnchor({0, 0.5f, 0});
    hinge->SetAutoConfigureConnectedAnchor(c.automatic);
    if (!c.setAfterStart) hinge->SetConnectedAnchor({1, 2.5f, 0});
    h.Step(1);
    if (c.setAfterStart) hinge->SetConnectedAnchor({1, 2.5f, 0});
    h.StepSeconds(3);
    const Vector3 top = box->GetTransform().TransformPoint({0, 0.5f, 0});
    EXPECT_NEAR(glm::distance(top, c.pivot), 0, 0.05f) << top.x << " " << top.y << " " << top.z;
    EXPECT_NEAR(glm::distance(hinge->ConnectedAnchor(), c.automatic ? Vector3(0, 2.5f, 0) : Vector3(1, 2.5f, 0)), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsAnchors, PhysicsConnectedAnchor,
    ::testing::Values(AnchorCase{"Automatic", true, false, {0, 2.5f, 0}},
                      AnchorCase{"GivenBeforeStart", false, false, {1, 2.5f, 0}},
                      AnchorCase{"GivenAfterStart", false, true, {1, 2.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TouchCase {
    const char* name;
    bool enableCollision;
    float connectedMassScale = 1;
};

class PhysicsJointedTouch : public ::testing::TestWithParam<TouchCase> {};

// Two overlapping boxes, the second hinged to the first, the first fixed to the world.
TEST_P(PhysicsJointedTouch, JoinedBodiesCollideOnlyWhenTheJointAllowsIt) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* a = Box("A", {0, 2, 0}, {1, 1, 1}, 1);
    a->AddComponent<FixedJoint>();
    SceneObject* b = Box("B", {0.6f, 2, 0}, {1, 1, 1}, 1);
    auto* hinge = b->AddComponent<HingeJoint>();
    hinge->SetAxis({0, 0, 1});
    hinge->SetConnectedBody(a->GetComponent<RigidBody>());
    hinge->SetEnableCollision(GetParam().enableCollision);
    hinge->SetConnectedMassScale(GetParam().connectedMassScale);
    auto* log = b->AddComponent<ContactLog>();
    h.Step(5);
    EXPECT_EQ(log->Count("CollisionEnter"), GetParam().enableCollision ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PhysicsJoints, PhysicsJointedTouch,
                         ::testing::Values(TouchCase{"Default", false}, TouchCase{"Enabled", true},
                                           TouchCase{"OneWayDefault", false, 0}, TouchCase{"OneWayEnabled", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
