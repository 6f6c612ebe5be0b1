// Per-axis freezes and drag: what stays still, and how fast a moving body slows down.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;

// Each case names its axis twice: as the constraint value handed to the body, and as the index
// used to read vectors back. The two must agree, or the test checks an axis that was left free.
struct FreezeCase {
    const char* name;
    RigidbodyConstraints freeze;
    bool linear;  // a position freeze, else a rotation freeze
    int axis;
};

class PhysicsFreeze : public ::testing::TestWithParam<FreezeCase> {
protected:
    // A position freeze is judged by position, which must not drift. A rotation freeze is judged
    // by angular velocity, so the two kinds are compared with different held values.
    Vector3 Motion(RigidBody& b) const { return GetParam().linear ? b.Position() : b.AngularVelocity(); }
    // Gives all three axes the same speed, replacing the old velocity instead of adding to it. The
    // frozen axis is therefore pushed as hard as the free ones.
    void Push(RigidBody& b, float amount) const {
        if (GetParam().linear)
            b.SetVelocity(Vector3(amount));
        else
            b.SetAngularVelocity(Vector3(amount));
    }
};

// A body already moving along every axis is frozen on one: that axis stops at once and stays stopped when
// pushed again, while the other two go on.
TEST_P(PhysicsFreeze, FreezingOneAxisOfAMovingBodyStopsThatAxisOnly) {
    const FreezeCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* body = Box("Body", {0, 0, 0}, {1, 1, 1}, 1)->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    h.Step(1);
    Push(*body, 1);
    h.Step(5);
    body->SetConstraints(c.freeze);
    // Read before the next step, so even one step of further travel along the frozen axis would
    // show. A frozen spin has to read zero instead.
    const float held = c.linear ? body->Position()[c.axis] : 0.0f;
    const Vector3 before = body->Position();
    h.Step(5);
    Push(*body, 2);
    h.Step(5);
    EXPECT_NEAR(Motion(*body)[c.axis], held, 1e-5f);
    for (int other = 0; other < 3; ++other) {
        if (other == c.axis) continue;
        // Five steps of 0.02 s at 1 m/s cover 0.1 m, then five at 2 m/s cover 0.2 m, so a free
        // axis moves 0.3 m.
        if (c.linear)
            EXPECT_NEAR(body->Position()[other] - before[other], 0.1f + 0.2f, 1e-3f) << "axis " << other;
        else
            EXPECT_GT(std::abs(body->AngularVelocity()[other]), 1.0f) << "axis " << other;
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsAxes, PhysicsFreeze,
    ::testing::Values(FreezeCase{"PositionX", RigidbodyConstraints::FreezePositionX, true, 0},
                      FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY, true, 1},
                      FreezeCase{"PositionZ", RigidbodyConstraints::FreezePositionZ, true, 2},
                      FreezeCase{"RotationX", RigidbodyConstraints::FreezeRotationX, false, 0},
                      FreezeCase{"RotationY", RigidbodyConstraints::FreezeRotationY, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct DragCase {
    const char* name;
    float drag, angularDrag;
    float speed, spin;  // after one second from 10 m/s and 5 rad/s, each step dividing by (1 + drag * 0.02)
};

class PhysicsDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(PhysicsDrag, SlowsLinearAndAngularMotionEachByItsOwnDrag) {
    const DragCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* body = Box("Body", {0, 0, 0}, {1, 1, 1}, 1)->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetDrag(c.drag);
    body->SetAngularDrag(c.angularDrag);
    h.Step(1);
    body->SetVelocity({10, 0, 0});
    body->SetAngularVelocity({0, 0, 5});
    h.Step(50);
    // The tolerance is one percent of the expected value: with drag 3 the speed is 10 / 1.06^50,
    // about 0.54 m/s, and may be off by about 0.005.
    EXPECT_NEAR(body->Velocity().x, c.speed, 0.01f * c.speed);
    EXPECT_NEAR(body->AngularVelocity().z, c.spin, 0.01f * c.spin);
}

// The two single-drag cases would fail if the linear and angular amounts were swapped or shared.
INSTANTIATE_TEST_SUITE_P(PhysicsAmounts, PhysicsDrag,
    ::testing::Values(DragCase{"None", 0, 0, 10, 5},
                      DragCase{"LinearOnly", 1, 0, 10 / std::pow(1.02f, 50.0f), 5},
                      DragCase{"AngularOnly", 0, 2, 10, 5 / std::pow(1.04f, 50.0f)},
                      DragCase{"Both", 3, 1, 10 / std::pow(1.06f, 50.0f), 5 / std::pow(1.02f, 50.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
