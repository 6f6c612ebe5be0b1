// Particle emission, ageing, stopping and the alive test with child systems, advanced headless.
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::ParticleSystem;

class ParticleTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own harness and
    // no particles left over from another.
    Engine::Testing::Harness harness;

    // A non-looping one-second system with a burst of `count` at its start and no steady rate.
    ParticleSystem* MakeBurst(const char* name, int count, float lifetime, Engine::SceneObject* parent = nullptr) {
        auto* obj = Engine::SceneObject::Create(name, parent);
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->SetLooping(false);
        ps->SetDuration(1);
        ps->SetRateOverTime(0);
        // Both ends of the range are the same, so no particle dies early or late and the tests can
        // reckon with one exact time of death.
        ps->SetStartLifetime({lifetime, lifetime});
        ps->SetBursts({{0, count, 1, 0.01f}});
        return ps;
    }
};

TEST_F(ParticleTest, ABurstEmitsItsCountOnceAndTheParticlesDieAtTheirLifetime) {
    auto* ps = MakeBurst("Sparks", 25, 0.5f);
    harness.Step();
    EXPECT_EQ(ps->ParticleCount(), 25);
    // The particles are now about 0.3 s old, short of their 0.5 s; the second call takes them to
    // about 0.6 s. Staying 0.1 s or more off the limit keeps the test independent of frame
    // rounding.
    harness.StepSeconds(0.3);
    EXPECT_EQ(ps->ParticleCount(), 25);
    harness.StepSeconds(0.3);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, StoppedEmittingIsAliveUntilItsParticlesDied) {
    auto* ps = MakeBurst("Rain", 10, 1.0f);
    // Looping and a steady rate override what MakeBurst set, so the system is still emitting at
    // 0.5 s: about 25 particles from the rate join the 10 of the burst.
    ps->SetLooping(true);
    ps->SetRateOverTime(50);
    harness.StepSeconds(0.5);
    ASSERT_TRUE(ps->IsAlive());
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    // Counted after the stop, so it is the upper limit for every later count.
    const int left = ps->ParticleCount();
    ASSERT_GT(left, 0);
    EXPECT_TRUE(ps->IsAlive()) << "its particles still live";
    // The oldest particles reach their one-second lifetime around here, so the count may fall but
    // must not rise; hence "at most" and not "equal".
    harness.StepSeconds(0.5);
    EXPECT_LE(ps->ParticleCount(), left) << "no new particles after the stop";
    // 1.1 s have now passed since the stop, longer than the one-second lifetime, so even a
    // particle emitted just before it is gone.
    harness.StepSeconds(0.6);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StopAndClearEndsAtOnce) {
    // With a lifetime of 5 s the particles would outlast this test by far, so only the clear can
    // end the system here.
    auto* ps = MakeBurst("Sparks", 10, 5);
    harness.Step();
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleTest, AParentStaysAliveWhileAChildSystemHasParticles) {
    // The parent's particles live 0.2 s and the child's 2 s. At 1.2 s only the child has any left,
    // and at 2.2 s neither has.
    auto* parent = MakeBurst("Effect", 5, 0.2f);
    auto* child = MakeBurst("Smoke", 5, 2.0f, parent->Object());
    harness.StepSeconds(1.2);  // past the one-second duration: neither emits any more
    ASSERT_FALSE(parent->IsEmitting());
    ASSERT_EQ(parent->ParticleCount(), 0);
    ASSERT_GT(child->ParticleCount(), 0);
    EXPECT_TRUE(parent->IsAlive());
    // Passing false leaves the children out of the question, so the parent answers for its own
    // particles alone.
    EXPECT_FALSE(parent->IsAlive(false));
    harness.StepSeconds(1.0);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleTest, StopWithChildrenStopsTheWholeFamilyAndPlayRestartsIt) {
    auto* parent = MakeBurst("Effect", 5, 0.2f);
    auto* child = MakeBurst("Smoke", 5, 0.2f, parent->Object());
    parent->SetLooping(true);
    child->SetLooping(true);
    harness.Step();
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsEmitting());
    parent->Play();
    EXPECT_TRUE(child->IsEmitting());
    harness.Step();
    // Exactly 5 means that the old particles were cleared and the burst was played anew: leftovers
    // would give 10, a burst not repeated 0.
    EXPECT_EQ(child->ParticleCount(), 5);
}

TEST_F(ParticleTest, LoopingRepeatsBurstsAndRateAddsUp) {
    auto* ps = MakeBurst("Fountain", 4, 10);
    ps->SetLooping(true);
    ps->SetDuration(0.5f);
    // Three bursts of 4 make 12. The lifetime of 10 s lets none die meanwhile, and 1.2 s lies well
    // clear of the next burst at 1.5.
    harness.StepSeconds(1.2);  // bursts at 0, 0.5 and 1.0
    EXPECT_EQ(ps->ParticleCount(), 12);

    // A burst of 0 leaves the steady rate as the only source.
    auto* steady = MakeBurst("Steady", 0, 10);
    steady->SetLooping(true);
    steady->SetRateOverTime(30);
    harness.StepSeconds(1.0);
    // One particle either way is allowed, as the rate rarely falls evenly on frame boundaries.
    EXPECT_NEAR(steady->ParticleCount(), 30, 1);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    auto* ps = MakeBurst("Sparks", 500, 5);
    ps->SetMaxParticles(40);
    harness.Step();
    EXPECT_EQ(ps->ParticleCount(), 40);
}

TEST_F(ParticleTest, GravityAndVelocityOverLifetimeMoveParticles) {
    auto* ps = MakeBurst("Drop", 1, 5);
    // Without start speed and radius the particle begins at the origin at rest, so gravity and the
    // set velocity alone account for where it ends.
    ps->SetStartSpeed({0, 0});
    ps->SetShapeRadius(0);
    ps->SetGravityModifier(1);
    ps->SetVelocityOverLifetime({2, 0, 0});
    // This frame emits the particle; the second that follows moves it. Expected are x = 2 * 1 = 2
    // and y = -9.81 * 1² / 2 = -4.905, with more room in y for adding up gravity frame by frame.
    harness.Step();
    harness.StepSeconds(1.0);
    const auto& p = ps->Particles().at(0);
    EXPECT_NEAR(p.position.x, 2.0f, 0.1f);
    EXPECT_NEAR(p.position.y, -9.81f / 2, 0.3f);
}

TEST_F(ParticleTest, ColourOverLifetimeTintsTheStartColour) {
    auto* ps = MakeBurst("Fade", 1, 1);
    ps->SetStartColor({1, 0.5f, 1, 1});
    // Half way through the one-second life the gradient gives {0.5, 1, 1, 0.5}. Multiplied by the
    // start colour {1, 0.5, 1, 1} this is {0.5, 0.5, 1, 0.5}. Green is constant in the gradient,
    // so its tolerance can be tighter.
    ps->SetColorOverLifetime(Engine::Gradient::Between({1, 1, 1, 1}, {0, 1, 1, 0}));
    harness.Step();
    harness.StepSeconds(0.5);
    const Engine::Color c = ps->Particles().at(0).color;
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.05f);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStay) {
    auto* local = MakeBurst("Local", 1, 5);
    auto* world = MakeBurst("World", 1, 5);
    world->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    // With no speed and no radius each particle sits exactly on its emitter, so the centre of the
    // bounds is the particle's own place.
    for (auto* ps : {local, world}) {
        ps->SetStartSpeed({0, 0});
        ps->SetShapeRadius(0);
    }
    // Both particles must be emitted at the origin before the objects move; emitted afterwards,
    // both would be at x = 3 and the two spaces would look alike.
    harness.Step();
    local->GetTransform().SetPosition({3, 0, 0});
    world->GetTransform().SetPosition({3, 0, 0});
    harness.Step();
    EXPECT_NEAR(local->WorldBounds().center.x, 3, 1e-4f);
    EXPECT_NEAR(world->WorldBounds().center.x, 0, 1e-4f);
}

TEST_F(ParticleTest, ShapesEmitWhereTheySay) {
    auto* sphere = MakeBurst("Sphere", 200, 5);
    sphere->SetShape(ParticleSystem::Shape::Sphere);
    sphere->SetShapeRadius(2);
    auto* box = MakeBurst("Box", 200, 5);
    box->SetShape(ParticleSystem::Shape::Box);
    box->SetShapeBox({2, 4, 6});
    auto* cone = MakeBurst("Cone", 200, 5);
    cone->SetShapeAngle(30);
    cone->SetShapeRadius(0);
    cone->SetStartSpeed({1, 1});
    for (auto* ps : {sphere, box, cone}) ps->SetStartSpeed({1, 1});
    // Emission happens after the frame's step: positions are still where they were emitted.
    harness.Step();
    for (const auto& p : sphere->Particles()) EXPECT_LE(glm::length(p.position), 2.0001f);
    // The box size is the full edge length, so {2, 4, 6} reaches 1, 2 and 3 from the centre.
    for (const auto& p : box->Particles()) {
        EXPECT_LE(std::abs(p.position.x), 1.0001f);
        EXPECT_LE(std::abs(p.position.y), 2.0001f);
        EXPECT_LE(std::abs(p.position.z), 3.0001f);
    }
    for (const auto& p : cone->Particles()) {
        // The z of a unit vector is the cosine of its angle to the z axis, the axis of the cone.
        // The start speed of 1 keeps the velocity from being zero, which could not be normalised.
        const float angle = std::acos(glm::normalize(p.velocity).z) * Engine::Math::Rad2Deg;
        EXPECT_LE(angle, 30.01f);
    }
}

TEST_F(ParticleTest, ADisabledSystemDoesNotAdvanceAndPlaysAgainWhenEnabled) {
    auto* ps = MakeBurst("Pooled", 3, 5);
    harness.Step();
    ps->Object()->SetActive(false);
    harness.StepSeconds(2);
    EXPECT_EQ(ps->ParticleCount(), 3);
    // Emptied while inactive, so the three particles counted at the end must come from a new
    // burst.
    ps->Clear();
    ps->Object()->SetActive(true);
    harness.Step();
    EXPECT_EQ(ps->ParticleCount(), 3) << "play on awake restarts the burst";
}

}  // namespace
