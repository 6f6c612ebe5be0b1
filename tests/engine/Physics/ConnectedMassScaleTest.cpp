// A connected mass scale of 0 makes a joint one-way: a heavy chain hung that way from a body follows it
// without dragging it; 1 couples them again; taking any side away leaves nothing behind in the world.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/PhysicsWorldBullet.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;

constexpr float LinkLength = 0.3f;
constexpr int LinkCount = 5;

// Where the two sides of a joint put its hinge point: apart only while the joint is stretched.
float HingeGap(const Joint& j) {
    const Vector3 own = j.GetTransform().TransformPoint(j.Anchor());
    const RigidBody* other = j.ConnectedBody();
    const Vector3 connected = other ? other->GetTransform().TransformPoint(j.ConnectedAnchor()) : j.ConnectedAnchor();
    return glm::distance(own, connected);
}

// A 1 kg box with five 5 kg links hanging below it, each hinged to the one above, the first to the box's
// bottom. The box floats without gravity (so only the chain can change its motion) or, as a crane, swings
// from a hinge 1 m above it. The links are on a layer of their own that does not meet the box's.
constexpr int LinkLayer = 8;

struct Chain {
    SceneObject* carrier = nullptr;
    RigidBody* carrierBody = nullptr;
    std::vector<SceneObject*> links;
    std::vector<HingeJoint*> hinges;

    Chain(Testing::Harness& h, const Vector3& at, float connectedMassScale, bool crane, bool linksSleep = false) {
        PhysicsWorldBullet::Of(h.GetRuntime()).SetLayersCollide(LinkLayer, 0, false);
        carrier = Carrier(at, crane);
        carrierBody = carrier->GetComponent<RigidBody>();
        RigidBody* above = carrierBody;
        float top = at.y - 0.25f;
        for (int i = 0; i < LinkCount; ++i) {
            auto* o = SceneObject::Create("Link" + std::to_string(i));
            o->SetLayer(LinkLayer);
            o->GetTransform().SetPosition({at.x, top - LinkLength / 2, at.z});
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.05f);
            capsule->SetHeight(LinkLength);
            auto* body = o->AddComponent<RigidBody>();
            body->SetMass(5);
            body->SetNeverSleep(!linksSleep);
            auto* hinge = o->AddComponent<HingeJoint>();
            hinge->SetAnchor({0, LinkLength / 2, 0});
            hinge->SetAxis({0, 0, 1});
            hinge->SetConnectedBody(above);
            hinge->SetConnectedMassScale(connectedMassScale);
            links.push_back(o);
            hinges.push_back(hinge);
            above = body;
            top -= LinkLength;
        }
    }

    static SceneObject* Carrier(const Vector3& at, bool crane) {
        SceneObject* o = Box(crane ? "Crane" : "Carrier", at, {0.5f, 0.5f, 0.5f}, 1);
        if (crane) {
            auto* pivot = o->AddComponent<HingeJoint>();
            pivot->SetAnchor({0, 1, 0});
            pivot->SetAxis({0, 0, 1});
        } else {
            o->GetComponent<RigidBody>()->SetUseGravity(false);
        }
        return o;
    }
    void SetConnectedMassScale(float s) {
        for (HingeJoint* h : hinges) h->SetConnectedMassScale(s);
    }
    // Everything moving alike, so that nothing swings when the run starts.
    void SetVelocity(const Vector3& v) {
        carrierBody->SetVelocity(v);
        for (SceneObject* l : links) l->GetComponent<RigidBody>()->SetVelocity(v);
    }
    float WorstGap() const {
        float worst = 0;
        for (const HingeJoint* h : hinges) worst = std::max(worst, HingeGap(*h));
        return worst;
    }
};

btDiscreteDynamicsWorld& World(Testing::Harness& h) {
    return PhysicsWorldBullet::Of(h.GetRuntime()).Dynamics();
}

struct ScaleCase {
    const char* name;
    float connectedMassScale;
    bool carrierUndisturbed;
};

class PhysicsConnectedMassScale : public ::testing::TestWithParam<ScaleCase> {};

// Two cranes pushed alike for 0.4 s, one carrying the chain: with scale 0 it swings exactly as the
// bare one does while the chain keeps hold of it; with a positive scale the chain's weight holds it back.
TEST_P(PhysicsConnectedMassScale, AChainHungAtScaleZeroFollowsItsCraneWithoutDraggingIt) {
    const ScaleCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Chain chain(h, {0, 3, 0}, c.connectedMassScale, true);
    RigidBody* twin = Chain::Carrier({10, 3, 0}, true)->GetComponent<RigidBody>();
    float worstGap = 0, worstDeparture = 0;
    // Short enough for the chain not to swing up: each link hangs from one as heavy as the world, with its
    // own swing's frequency, so once shaken a one-way chain of like links builds up its swing.
    for (int i = 0; i < 35; ++i) {
        if (i < 20)
            for (RigidBody* b : {chain.carrierBody, twin}) b->AddForce({2, 0, 0});
        h.Step(1);
        worstGap = std::max(worstGap, chain.WorstGap());
        const Vector3 offset = chain.carrierBody->Position() - twin->Position() + Vector3(10, 0, 0);
        worstDeparture = std::max(worstDeparture, glm::length(offset));
    }
    if (c.carrierUndisturbed) {
        EXPECT_LT(worstDeparture, 1e-4f);
        PhysicsTest::ExpectNear(chain.carrierBody->Velocity(), twin->Velocity(), 1e-4f, "velocity");
        PhysicsTest::ExpectNear(chain.carrierBody->AngularVelocity(), twin->AngularVelocity(), 1e-4f,
                                "angular velocity");
        // The chain's top went along with the crane.
        EXPECT_GT(chain.carrierBody->Position().x, 0.1f);
        EXPECT_GT(chain.links[0]->GetTransform().Position().x, 0.5f * chain.carrierBody->Position().x);
    } else {
        EXPECT_GT(worstDeparture, 0.05f);
    }
    EXPECT_LT(worstGap, 0.05f * LinkLength);
}

INSTANTIATE_TEST_SUITE_P(PhysicsJoints, PhysicsConnectedMassScale,
                         ::testing::Values(ScaleCase{"Zero", 0, true}, ScaleCase{"One", 1, false},
                                           ScaleCase{"HalfActsAsOne", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At rest without gravity the carrier only moves when the chain pulls it: it stays put at scale 0, is
// pulled down once switched to 1, and coasts on at constant speed once switched back to 0. The joints
// keep their frames through each switch, so the chain does not jump.
TEST(PhysicsJoints, SwitchingTheConnectedMassScaleCouplesAndUncouplesAtRunTime) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Chain chain(h, {0, 3, 0}, 0, false);
    h.Step(50);
    PhysicsTest::ExpectNear(chain.carrierBody->Position(), {0, 3, 0}, 1e-5f, "at scale 0");
    const float angleBefore = chain.hinges[1]->Angle();

    chain.SetConnectedMassScale(1);
    h.Step(1);
    EXPECT_NEAR(chain.hinges[1]->Angle(), angleBefore, 1.0f);
    float worstGap = 0;
    for (int i = 0; i < 25; ++i) {
        h.Step(1);
        worstGap = std::max(worstGap, chain.WorstGap());
    }
    EXPECT_LT(chain.carrierBody->Velocity().y, -1.0f) << "coupled, the chain's weight pulls the carrier";

    chain.SetConnectedMassScale(0);
    h.Step(1);
    const Vector3 coasting = chain.carrierBody->Velocity();
    for (int i = 0; i < 25; ++i) {
        h.Step(1);
        worstGap = std::max(worstGap, chain.WorstGap());
    }
    PhysicsTest::ExpectNear(chain.carrierBody->Velocity(), coasting, 1e-4f, "uncoupled again");
    EXPECT_LT(worstGap, 0.05f * LinkLength);
}

// The stand-in joins no island; the joint's body must still sleep and wake with the body it hangs from.
TEST(PhysicsJoints, ASleepingOneWayChainWakesWhenItsCarrierMoves) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Chain chain(h, {0, 3, 0}, 0, false, true);
    h.StepSeconds(5);
    ASSERT_TRUE(chain.links.back()->GetComponent<RigidBody>()->IsSleeping());
    ASSERT_TRUE(chain.carrierBody->IsSleeping());
    const float x0 = chain.links[0]->GetTransform().Position().x;
    chain.carrierBody->SetVelocity({0.1f, 0, 0});
    h.StepSeconds(1);
    EXPECT_FALSE(chain.links.back()->GetComponent<RigidBody>()->IsSleeping());
    EXPECT_GT(chain.links[0]->GetTransform().Position().x - x0, 0.05f);
    EXPECT_LT(chain.WorstGap(), 0.1f * LinkLength);
}

struct RemovalCase {
    const char* name;
    std::function<void(Chain&)> remove;
    bool carrierRemains;
    int bodies;       // Bullet bodies left in the world
    int constraints;  // Bullet constraints left in the world
};

class PhysicsOneWayRemoval : public ::testing::TestWithParam<RemovalCase> {};

// Removing the carrier, the first link or the first link's hinge mid-swing leaves only what remains: no
// stand-in body, no constraint to anything gone. What is left moves on (the address sanitiser run
// catches any use of freed state).
TEST_P(PhysicsOneWayRemoval, TakingAnySideAwayLeavesNothingBehind) {
    const RemovalCase& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Chain chain(h, {0, 3, 0}, 0, false);
    chain.SetVelocity({1, 0, 0});
    h.Step(20);
    EXPECT_EQ(World(h).getNumCollisionObjects(), 1 + 2 * LinkCount) << "each one-way joint adds its stand-in";
    EXPECT_EQ(World(h).getNumConstraints(), 2 * LinkCount) << "and the link that keeps its island";
    c.remove(chain);
    h.Step(30);
    EXPECT_EQ(World(h).getNumCollisionObjects(), c.bodies);
    EXPECT_EQ(World(h).getNumConstraints(), c.constraints);
    if (c.carrierRemains) PhysicsTest::ExpectNear(chain.carrierBody->Velocity(), {1, 0, 0}, 1e-4f, "carrier");
    // The last link falls with what is left of the chain once it no longer hangs from the carrier.
    EXPECT_LT(chain.links.back()->GetComponent<RigidBody>()->Velocity().y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsJoints, PhysicsOneWayRemoval,
    ::testing::Values(
        // Four links still hinged one-way among themselves, each with its stand-in and island link.
        RemovalCase{"Carrier", [](Chain& c) { Destroy(c.carrier); }, false, 5 + 4, 2 * 4},
        RemovalCase{"FirstLink", [](Chain& c) { Destroy(c.links[0]); }, true, 1 + 4 + 3, 2 * 3},
        RemovalCase{"FirstHinge", [](Chain& c) { DestroyNow(c.hinges[0]); }, true, 1 + 5 + 4, 2 * 4}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<Vector3> OneWayRun() {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Chain chain(h, {0, 3, 0}, 0, true);
    chain.carrierBody->AddForce({3, 0, 1}, ForceMode::Impulse);
    chain.links.back()->GetComponent<RigidBody>()->AddForce({2, 0, 0}, ForceMode::Impulse);
    h.StepSeconds(2);
    std::vector<Vector3> poses;
    for (SceneObject* o : chain.links) poses.push_back(o->GetTransform().Position());
    return poses;
}

TEST(PhysicsDeterminism, OneWayChainsReplayExactly) {
    const std::vector<Vector3> first = OneWayRun();
    EXPECT_EQ(first, OneWayRun());
}

}  // namespace
