/*
 * These tests step a physics world and compare speeds, positions and sleep state with values
 * worked out by hand. Each test builds its own harness, places bodies through Box or
 * SceneObject::Create, sets them up, and then advances frames before reading anything. Expected
 * numbers rest on a 0.02 s physics step, so a different step length would invalidate the force,
 * pusher and bullet cases. The two parameterised suites run one scene per mode, so the mode alone
 * explains the different outcomes.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Physics/CapsuleCollider.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::Ground;

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step of (10, 0, 0) on a 2 kg body
};

class PhysicsForceModes : public ::testing::TestWithParam<ModeCase> {};

// Gravity is off and the push is along x, so x holds only what the chosen mode added and y must
// stay at zero.
TEST_P(PhysicsForceModes, ChangeVelocityByMassAndStep) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* body = Box("Body", {0, 0, 0}, {1, 1, 1}, 2)->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    h.Step(1);
    body->AddForce({10, 0, 0}, GetParam().mode);
    h.Step(1);
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-6f);
}

// The vector (10, 0, 0) on 2 kg gives 10 / 2 * 0.02 = 0.1 as a force and 10 * 0.02 = 0.2 as an
// acceleration, which ignores mass. An impulse ignores the step, 10 / 2 = 5, and a velocity change
// ignores both, 10.
INSTANTIATE_TEST_SUITE_P(PhysicsModes, PhysicsForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 0.1f}, ModeCase{ForceMode::Acceleration, 0.2f},
                                           ModeCase{ForceMode::Impulse, 5.0f}, ModeCase{ForceMode::VelocityChange, 10.0f}));

// Moves its kinematic body along +x every physics step.
class Pusher : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<RigidBody>();
        // A step of 0.04 m every 0.02 s is 2 m/s, so two seconds carry the pusher 4 m, from -1.5
        // to 2.5.
        body->MovePosition(body->Position() + Vector3(2.0f * 0.02f, 0, 0));
    }
};

TEST(PhysicsRigidBody, KinematicMovedByMovePositionPushesADynamicBody) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    SceneObject* pusher = Box("Pusher", {-1.5f, 0.5f, 0}, {1, 1, 1}, 1);
    pusher->GetComponent<RigidBody>()->SetIsKinematic(true);
    pusher->AddComponent<Pusher>();
    SceneObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    h.StepSeconds(2);
    EXPECT_NEAR(pusher->GetTransform().Position().x, 2.5f, 0.05f);
    // The pusher must first close a gap of 0.5 m between the facing sides. Both boxes are 1 m
    // wide, so a crate that is pushed rather than passed through ends up about 1 m ahead of the
    // pusher's centre.
    EXPECT_GT(crate->GetTransform().Position().x, 2.5f);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.1f);
}

TEST(PhysicsRigidBody, FrozenRotationAboutZStaysFrozenUnderTorque) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* frozen = Box("Frozen", {0, 0, 0}, {1, 1, 1}, 1)->GetComponent<RigidBody>();
    auto* free = Box("Free", {3, 0, 0}, {1, 1, 1}, 1)->GetComponent<RigidBody>();
    frozen->SetConstraints(RigidbodyConstraints::FreezeRotationZ);
    for (RigidBody* b : {frozen, free}) b->SetUseGravity(false);
    for (int i = 0; i < 50; ++i) {
        // The torque acts about x and z together, so one run shows that the freeze blocks z and
        // leaves x alone. The free body gets the same torque as a control.
        for (RigidBody* b : {frozen, free}) b->AddTorque({0.5f, 0, 5});
        h.Step(1);
    }
    EXPECT_EQ(frozen->AngularVelocity().z, 0.0f);
    EXPECT_GT(std::abs(frozen->AngularVelocity().x), 0.1f);  // the other axes still turn
    EXPECT_GT(std::abs(free->AngularVelocity().z), 1.0f);
    const Vector3 up = frozen->Rotation() * Math::Up;
    EXPECT_NEAR(up.x, 0.0f, 1e-4f);  // no turn about z has moved the body's up off the y-z plane
}

struct BulletCase {
    CollisionDetectionMode mode;
    bool passes;
};

class PhysicsBullet : public ::testing::TestWithParam<BulletCase> {};

TEST_P(PhysicsBullet, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Box("Wall", {1, 0, 0}, {0.05f, 2, 2});
    auto* bullet = SceneObject::Create("Bullet");
    bullet->AddComponent<SphereCollider>()->SetRadius(0.05f);
    auto* body = bullet->AddComponent<RigidBody>();
    body->SetMass(0.01f);
    body->SetUseGravity(false);
    body->SetDetectionMode(GetParam().mode);
    body->SetVelocity({20, 0, 0});
    h.StepSeconds(0.5);
    EXPECT_EQ(bullet->GetTransform().Position().x > 1.0f, GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(PhysicsModes, PhysicsBullet,
                         ::testing::Values(BulletCase{CollisionDetectionMode::Discrete, true},
                                           BulletCase{CollisionDetectionMode::Continuous, false}));

TEST(PhysicsRigidBody, CompoundOfChildCollidersCentresItsMassAndSleepsWhenResting) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    auto* root = SceneObject::Create("Dumbbell");
    root->GetTransform().SetPosition({0, 2, 0});
    auto* body = root->AddComponent<RigidBody>();
    for (float x : {-1.0f, 1.0f}) {
        auto* end = SceneObject::Create("End", root);
        // The ends sit at local x = -0.5 and 1.5. The uneven offset puts the centre of mass at
        // 0.5, away from the root's origin, so a centre left at zero would fail.
        end->GetTransform().SetLocalPosition({x + 0.5f, 0, 0});
        end->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    h.Step(1);
    EXPECT_EQ(body->AttachedColliders().size(), 2u);
    EXPECT_NEAR(body->CenterOfMass().x, 0.5f, 1e-4f);
    h.StepSeconds(4);
    // The boxes are 0.5 m high and level with the root, so the root rests half a box above the
    // ground.
    EXPECT_NEAR(root->GetTransform().Position().y, 0.25f, 0.05f);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0, 1, 0});
    EXPECT_FALSE(body->IsSleeping());
}

TEST(PhysicsRigidBody, SwitchingToKinematicAtRunTimeHoldsTheBody) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* box = Box("Box", {0, 5, 0}, {1, 1, 1}, 1);
    auto* body = box->GetComponent<RigidBody>();
    // Ten steps of falling give the body downward speed, which the switch to kinematic must not
    // let it keep moving with.
    h.Step(10);
    body->SetIsKinematic(true);
    const float held = box->GetTransform().Position().y;
    h.Step(10);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().y, held);
    body->SetIsKinematic(false);
    h.Step(10);
    // Ten steps last 0.2 s, in which a fall from rest covers about 0.2 m, well past the 0.1 m
    // asked for.
    EXPECT_LT(box->GetTransform().Position().y, held - 0.1f);
}

}  // namespace
