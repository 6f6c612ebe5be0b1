// Sleeping and waking: resting bodies fall asleep unless told never to, and what frees a body wakes it.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::Ground;

struct RestCase {
    const char* name;
    bool neverSleep;
};

class PhysicsSleep : public ::testing::TestWithParam<RestCase> {};

TEST_P(PhysicsSleep, ARestingBodySleepsOnItsOwnAndWhenAskedUnlessItNeverSleeps) {
    const bool never = GetParam().neverSleep;
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    auto* body = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 1)->GetComponent<RigidBody>();
    body->SetNeverSleep(never);
    h.StepSeconds(4);
    EXPECT_EQ(body->IsSleeping(), !never);
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    EXPECT_EQ(body->IsSleeping(), !never);
}

INSTANTIATE_TEST_SUITE_P(PhysicsBodies, PhysicsSleep,
                         ::testing::Values(RestCase{"Ordinary", false}, RestCase{"NeverSleeps", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body held still in the air by a joint to a kinematic hook falls asleep; taking the joint away, or the
// hook it hangs from, must wake it, or it would hang there with nothing holding it.
struct Release {
    const char* name;
    void (*apply)(Joint& joint, SceneObject& hook);
};

class PhysicsJointRelease : public ::testing::TestWithParam<Release> {};

TEST_P(PhysicsJointRelease, WakesTheSleepingBodyItHeld) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* hook = Box("Hook", {0, 4, 0}, {0.2f, 0.2f, 0.2f}, 1);
    hook->GetComponent<RigidBody>()->SetIsKinematic(true);
    SceneObject* held = Box("Held", {0, 3, 0}, {1, 1, 1}, 1);
    auto* joint = held->AddComponent<FixedJoint>();
    joint->SetConnectedBody(hook->GetComponent<RigidBody>());
    auto* body = held->GetComponent<RigidBody>();
    h.StepSeconds(4);
    ASSERT_TRUE(body->IsSleeping());
    ASSERT_NEAR(held->GetTransform().Position().y, 3, 0.01f);
    GetParam().apply(*joint, *hook);
    h.Step(10);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(held->GetTransform().Position().y, 3 - 0.1f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsWays, PhysicsJointRelease,
    ::testing::Values(Release{"DestroyJoint", [](Joint& j, SceneObject&) { DestroyNow(&j); }},
                      Release{"DestroyHook", [](Joint&, SceneObject& hook) { DestroyNow(&hook); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
