// How a body answers torques, explosions and impulses: by force mode, by its mass and inertia, by distance.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;

// Without gravity and angular drag, the velocity read after a step comes from the push under test
// alone.
RigidBody* FloatingCube(const Vector3& at, float mass) {
    auto* body = Box("Cube", at, {1, 1, 1}, mass)->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    return body;
}

struct TorqueCase {
    const char* name;
    ForceMode mode;
    float inertiaScale;
    float spin;  // rad/s about z after one 0.02 s step of a (0, 0, 1) torque on a 2 kg unit cube (inertia 1/3)
};

class PhysicsTorqueModes : public ::testing::TestWithParam<TorqueCase> {};

// Force and Acceleration act over the 0.02 s step, Impulse and VelocityChange at once; Force and
// Impulse are also divided by the inertia.
TEST_P(PhysicsTorqueModes, ChangeSpinByInertiaAndStep) {
    const TorqueCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    RigidBody* body = FloatingCube({0, 0, 0}, 2);
    body->SetInertiaScale(c.inertiaScale);
    h.Step(1);
    body->AddTorque({0, 0, 1}, c.mode);
    h.Step(1);
    // The tolerance is a thousandth of the expected spin, so the slow cases are held as tightly as
    // the fast ones.
    EXPECT_NEAR(body->AngularVelocity().z, c.spin, 1e-3f * c.spin);
    EXPECT_NEAR(body->AngularVelocity().x, 0, 1e-6f);
}

// With inertia 1/3, Force gives 0.02 * 3 = 0.06 and Impulse 1 * 3 = 3. An inertia scale of 4 cuts
// the impulse's spin to 3 / 4 = 0.75 but leaves VelocityChange at 1.
INSTANTIATE_TEST_SUITE_P(PhysicsModes, PhysicsTorqueModes,
    ::testing::Values(TorqueCase{"Force", ForceMode::Force, 1, 0.06f}, TorqueCase{"Acceleration", ForceMode::Acceleration, 1, 0.02f},
                      TorqueCase{"Impulse", ForceMode::Impulse, 1, 3.0f}, TorqueCase{"VelocityChange", ForceMode::VelocityChange, 1, 1.0f},
                      TorqueCase{"ImpulseOnScaledInertia", ForceMode::Impulse, 4, 0.75f},
                      TorqueCase{"VelocityChangeOnScaledInertia", ForceMode::VelocityChange, 4, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsMass, AnImpulseMovesABodyInInverseProportionToItsMass) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    const float masses[] = {0.1f, 0.25f, 1, 4};
    std::vector<RigidBody*> bodies;
    // The count of bodies made so far sets the place: x 0, 3, 6 and 9, far enough apart that the
    // unit cubes never touch.
    for (float m : masses) bodies.push_back(FloatingCube({3.0f * static_cast<float>(bodies.size()), 0, 0}, m));
    h.Step(1);
    // The same impulse of 1 for all should give speeds of 10, 4, 1 and 0.25.
    for (RigidBody* b : bodies) b->AddForce({0, 1, 0}, ForceMode::Impulse);
    h.Step(1);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->Velocity().y, 1 / masses[i], 1e-3f / masses[i]) << "mass " << masses[i];
}

struct BlastCase {
    const char* name;
    Vector3 body;
    float radius, upwards;
    Vector3 velocity;  // of a 1 kg body after an impulse of 10 from the origin
};

class PhysicsExplosion : public ::testing::TestWithParam<BlastCase> {};

// The push has strength 10 * (1 - distance / radius) along the line from the centre to the body,
// and nothing beyond the radius. A radius of 0 turns the falloff off.
TEST_P(PhysicsExplosion, PushesAwayWithLinearFalloffUpToTheRadius) {
    const BlastCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    RigidBody* body = FloatingCube(c.body, 1);
    h.Step(1);
    body->AddExplosionForce(10, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    h.Step(1);
    // The length of the difference catches a wrong direction as well as a wrong speed.
    EXPECT_NEAR(glm::distance(body->Velocity(), c.velocity), 0, 1e-3f)
        << body->Velocity().x << " " << body->Velocity().y << " " << body->Velocity().z;
}

// Half way out, 10 * (1 - 2 / 4) = 5; at distance 1, 10 * (1 - 1 / 4) = 7.5, downwards because the
// body is below the centre. The lifted body gets about 4.41 in all, roughly (3.94, 1.97, 0).
INSTANTIATE_TEST_SUITE_P(PhysicsBlasts, PhysicsExplosion,
    ::testing::Values(BlastCase{"HalfWayOut", {2, 0, 0}, 4, 0, {5, 0, 0}},
                      BlastCase{"NearTheCentre", {0, -1, 0}, 4, 0, {0, -7.5f, 0}},
                      BlastCase{"BeyondTheRadius", {5, 0, 0}, 4, 0, {0, 0, 0}},
                      BlastCase{"WithoutFalloff", {5, 0, 0}, 0, 0, {10, 0, 0}},
                      // The centre lowered by 1: the push comes from (0, -1, 0), 1 - sqrt(5) / 4 of full strength.
                      BlastCase{"Lifted", {2, 0, 0}, 4, 1, Vector3(2, 1, 0) / std::sqrt(5.0f) * (10 * (1 - std::sqrt(5.0f) / 4))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
