#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/Physics.h"

namespace {

using namespace Engine;

// Whether the collider is found at the point (queries take triggers here).
bool FoundAt(const Vector3& point, const Collider* collider) {
    std::array<Collider*, 8> found{};
    const int n = Physics::OverlapSphere(point, 0.05f, found, Physics::AllLayers, QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i)
        if (found[static_cast<std::size_t>(i)] == collider) return true;
    return false;
}

// A small trigger sphere on a child object 1.5 m above the crate's centre.
SphereCollider* SensorAbove(SceneObject* crate) {
    auto* sensor = SceneObject::Create("Sensor", crate);
    sensor->GetTransform().SetLocalPosition({0, 1.5f, 0});
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(0.25f);
    trigger->SetIsTrigger(true);
    return trigger;
}

TEST(PhysicsFollowers, TriggerChildRidesWithItsBodyAsItFallsAndWhenMoved) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    PhysicsTest::Ground();
    SceneObject* crate = PhysicsTest::Box("Crate", {0, 5, 0}, {1, 1, 1}, 1);
    SphereCollider* trigger = SensorAbove(crate);

    h.Step(150);  // fallen and resting on the ground
    ASSERT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(FoundAt({0, 2, 0}, trigger));
    EXPECT_FALSE(FoundAt({0, 6.5f, 0}, trigger));

    // Moved by game code: the trigger is there in the same step as the body.
    crate->GetTransform().SetPosition({5, 0.5f, 0});
    h.Step(1);
    EXPECT_TRUE(FoundAt({5, 2, 0}, trigger));
    EXPECT_FALSE(FoundAt({0, 2, 0}, trigger));
}

TEST(PhysicsFollowers, BodyDestroyedAtRestLeavesItsTriggerWhereItWas) {
    // Steps where nothing moves place only the followers; a body gone since must not be among them.
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    PhysicsTest::Ground();
    SceneObject* crate = PhysicsTest::Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    SphereCollider* trigger = SensorAbove(crate);
    h.Step(120);  // asleep: the write-back leaves every transform alone

    DestroyNow(crate->GetComponent<RigidBody>());
    h.Step(3);
    EXPECT_TRUE(FoundAt({0, 2, 0}, trigger));

    // A new body on the same object carries it again from the step after.
    crate->AddComponent<RigidBody>();
    crate->GetTransform().SetPosition({3, 0.5f, 0});
    h.Step(1);
    EXPECT_TRUE(FoundAt({3, 2, 0}, trigger));
    EXPECT_FALSE(FoundAt({0, 2, 0}, trigger));
}

// Moves its kinematic body along +x at 1 m/s, one MovePosition per physics step.
class Conveyor : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<RigidBody>();
        body->MovePosition(body->Position() + Vector3(0.02f, 0, 0));
    }
};

TEST(PhysicsKinematic, CrateOnAMovingPlatformRidesAlongByFriction) {
    // Friction carries the crate only if Bullet sees the platform's velocity, not just its new place.
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* platform = PhysicsTest::Box("Platform", {0, 0, 0}, {6, 0.2f, 6}, 1);
    platform->GetComponent<RigidBody>()->SetIsKinematic(true);
    SceneObject* crate = PhysicsTest::Box("Crate", {0, 0.35f, 0}, {0.5f, 0.5f, 0.5f}, 1);
    h.Step(25);  // settled on the platform
    const float start = crate->GetTransform().Position().x;
    platform->AddComponent<Conveyor>();
    h.Step(100);
    EXPECT_NEAR(platform->GetTransform().Position().x, 2.0f, 0.05f);
    EXPECT_NEAR(crate->GetTransform().Position().x - start, 2.0f, 0.25f);
}

}  // namespace

namespace {

using namespace Engine;

TEST(PhysicsStatics, MovedStaticColliderIsFoundWhereItWasMovedTo) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* wall = PhysicsTest::Box("Wall", {0, 0, 0}, {1, 1, 1});
    h.Step(1);
    wall->GetTransform().SetPosition({5, 0, 0});
    h.Step(1);
    EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

TEST(PhysicsSleep, MovingASleepingBodysObjectWakesItToFallAgain) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    PhysicsTest::Ground();
    SceneObject* crate = PhysicsTest::Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    auto* body = crate->GetComponent<RigidBody>();
    h.Step(150);
    ASSERT_TRUE(body->IsSleeping());
    crate->GetTransform().SetPosition({0, 3, 0});
    h.Step(100);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
}


class PhysicsSubsteps : public ::testing::TestWithParam<int> {};

TEST_P(PhysicsSubsteps, AForceActsOverTheWholeStepWhateverItsSubsteps) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    h.GetRuntime().GetSettings().Set("physics", "substeps", GetParam());
    auto* body = PhysicsTest::Box("Body", {0, 0, 0}, {1, 1, 1}, 2)->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    h.Step(1);
    body->AddForce({10, 0, 0});
    h.Step(1);
    EXPECT_NEAR(body->Velocity().x, 0.1f, 1e-4f);
    EXPECT_NEAR(body->Position().x, 0.1f * 0.02f * (GetParam() + 1) / (2.0f * GetParam()), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsSteps, PhysicsSubsteps, ::testing::Values(1, 2, 3, 4));

}  // namespace

namespace {

using namespace Engine;

TEST(PhysicsSteps, DragFollowsAChangedFixedStep) {
    // Drag divides the speed by (1 + drag * h) each step; Bullet's damping must be converted for the new h.
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* body = PhysicsTest::Box("Body", {0, 0, 0}, {1, 1, 1}, 1)->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetDrag(1);
    h.Step(1);
    body->SetVelocity({10, 0, 0});
    h.GetRuntime().SetFixedDeltaTime(0.01f);
    h.Step(50);  // two physics steps a frame
    EXPECT_NEAR(body->Velocity().x, 10.0f / std::pow(1.01f, 100.0f), 0.005f);
}

// The sync skips bodies whose transform chain nobody wrote since the last step; every way the world pose of a
// resting body's object can change must still reach its body. The body floats at (1, 2, 0) under Holder.
struct PoseChange {
    const char* name;
    bool kinematic;
    void (*change)(SceneObject& holder, SceneObject& body, SceneObject& elsewhere);
    Vector3 expected;
};

class PhysicsPoseChange : public ::testing::TestWithParam<PoseChange> {};

TEST_P(PhysicsPoseChange, ReachesTheBodyInTheNextStep) {
    const PoseChange& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* holder = SceneObject::Create("Holder");
    auto* elsewhere = SceneObject::Create("Elsewhere");
    elsewhere->GetTransform().SetPosition({0, 10, 0});
    auto* o = SceneObject::Create("Body", holder);
    o->GetTransform().SetLocalPosition({1, 2, 0});
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* body = o->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetNeverSleep(true);
    body->SetIsKinematic(c.kinematic);
    h.Step(5);  // synced and unwritten for a few steps

    c.change(*holder, *o, *elsewhere);
    h.Step(1);
    PhysicsTest::ExpectNear(body->Position(), c.expected, 1e-4f, "body");
    PhysicsTest::ExpectNear(o->GetTransform().Position(), c.expected, 1e-4f, "transform");
    // A box is found there by the world, not only reported there.
    EXPECT_TRUE(FoundAt(c.expected, o->GetComponent<BoxCollider>()));
    h.Step(3);  // and stays: nothing was written again
    PhysicsTest::ExpectNear(body->Position(), c.expected, 1e-4f, "body later");
}

INSTANTIATE_TEST_SUITE_P(
    , PhysicsPoseChange,
    ::testing::Values(
        PoseChange{"Teleported", false, [](SceneObject&, SceneObject& b, SceneObject&) { b.GetTransform().SetPosition({4, 1, 0}); },
                   {4, 1, 0}},
        PoseChange{"KinematicTeleported", true,
                   [](SceneObject&, SceneObject& b, SceneObject&) { b.GetTransform().SetPosition({4, 1, 0}); }, {4, 1, 0}},
        PoseChange{"ParentMoved", false, [](SceneObject& p, SceneObject&, SceneObject&) { p.GetTransform().SetPosition({0, 3, 0}); },
                   {1, 5, 0}},
        PoseChange{"KinematicParentMoved", true,
                   [](SceneObject& p, SceneObject&, SceneObject&) { p.GetTransform().SetPosition({0, 3, 0}); }, {1, 5, 0}},
        PoseChange{"ParentTurned", false,
                   [](SceneObject& p, SceneObject&, SceneObject&) { p.GetTransform().SetRotation(Math::Euler({0, 0, 90})); },
                   {-2, 1, 0}},
        PoseChange{"ParentScaled", false,
                   [](SceneObject& p, SceneObject&, SceneObject&) { p.GetTransform().SetLocalScale({2, 2, 2}); }, {2, 4, 0}},
        PoseChange{"ReparentedKeepingItsLocalPose", false,
                   [](SceneObject&, SceneObject& b, SceneObject& e) { b.SetParent(&e, false); }, {1, 12, 0}},
        // No transform is written: only the body learns of it, between steps when nothing else moved.
        PoseChange{"KinematicGivenAMoveTarget", true,
                   [](SceneObject&, SceneObject& b, SceneObject&) { b.GetComponent<RigidBody>()->MovePosition({4, 1, 0}); },
                   {4, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsStatics, StaticColliderMovedThroughItsParentIsFoundThere) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* holder = SceneObject::Create("Holder");
    auto* wall = SceneObject::Create("Wall", holder);
    wall->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    h.Step(2);
    holder->GetTransform().SetPosition({5, 0, 0});
    h.Step(1);
    EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

}  // namespace
