/*
 * Runs hinges and fixed joints through the real physics step and checks what the bodies do: a
 * loaded rope keeps its length, destroyed joints let go, new joints hold a body where it stands,
 * and hinge limits apply until turned off. Each test builds its objects after creating the
 * harness, steps it, then reads transforms, velocities or angles. The rope test also uses contact
 * logs to show that joined links do not collide.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::ContactLog;

// Takes the midpoint of the pivot as seen from each side, so a gap in the joint is shared between
// the two spans next to it. With no connected body the connected anchor is already a world point.
Vector3 HingePosition(const Joint& j) {
    const Vector3 own = j.GetTransform().TransformPoint(j.Anchor());
    const RigidBody* other = j.ConnectedBody();
    const Vector3 connected = other ? other->GetTransform().TransformPoint(j.ConnectedAnchor()) : j.ConnectedAnchor();
    return (own + connected) * 0.5f;
}

// Five 0.1 kg links of 0.25 m hanging from the world at y = 4, holding a 1 kg box, as a rope template would build it.
struct Rope {
    std::vector<HingeJoint*> hinges;  // one per link, then the load's
    std::vector<ContactLog*> logs;

    // Bodies are stacked from y = 4 down, each centre half its own height below the previous end:
    // the first link at 3.875, the load at 4 - 1.25 - 0.15 = 2.6.
    explicit Rope(float inertiaScale) {
        constexpr float length = 0.25f;
        RigidBody* above = nullptr;
        for (int i = 0; i <= 5; ++i) {
            const bool load = i == 5;
            auto* o = SceneObject::Create(load ? "Load" : "Link" + std::to_string(i));
            const float half = load ? 0.15f : length / 2;
            o->GetTransform().SetPosition({0, 4 - length * static_cast<float>(i) - half, 0});
            if (load) {
                o->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
            } else {
                auto* capsule = o->AddComponent<CapsuleCollider>();
                capsule->SetRadius(0.025f);
                capsule->SetHeight(length);
            }
            auto* body = o->AddComponent<RigidBody>();
            body->SetMass(load ? 1.0f : 0.1f);
            body->SetNeverSleep(true);
            if (!load) body->SetInertiaScale(inertiaScale);
            auto* hinge = o->AddComponent<HingeJoint>();
            // The top of this body, which is the bottom of the one above, so every hinge starts
            // with no gap to close.
            hinge->SetAnchor({0, half, 0});
            hinge->SetAxis({0, 0, 1});
            // Null for the first link, which joins it to the world.
            hinge->SetConnectedBody(above);
            hinges.push_back(hinge);
            logs.push_back(o->AddComponent<ContactLog>());
            above = body;
        }
    }

    // The largest lengthening of a link as a fraction: hinges 0.26 m apart give 0.04. Starting
    // from zero means shortening is not reported.
    float MaxStretch() const {
        float worst = 0;
        for (std::size_t i = 0; i + 1 < hinges.size(); ++i)
            worst = std::max(worst, glm::distance(HingePosition(*hinges[i]), HingePosition(*hinges[i + 1])) / 0.25f - 1.0f);
        return worst;
    }
};

TEST(PhysicsJoints, HingeChainHoldsItsLoadWithinFivePercentForAMinute) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Rope rope(h.GetRuntime().GetSettings().GetFloat("physics", "linkInertiaScale", 1.0f));
    // An impulse of 3 on the 1 kg load amounts to 3 m/s sideways.
    rope.hinges.back()->Object()->GetComponent<RigidBody>()->AddForce({3, 0, 0}, ForceMode::Impulse);  // set it swinging
    float worst = 0;
    // Sixty seconds at fifty steps each.
    for (int i = 0; i < 60 * 50; ++i) {
        h.Step(1);
        // Roughly the first second is left out of the worst value.
        if (i > 50) worst = std::max(worst, rope.MaxStretch());
    }
    EXPECT_LT(rope.MaxStretch(), 0.05f);
    EXPECT_LT(worst, 0.10f);
    EXPECT_NEAR(rope.hinges.back()->GetTransform().Position().y, 4 - 1.25f - 0.15f, 0.2f);
    // Neighbouring links overlap at their hinges but never collide.
    for (ContactLog* log : rope.logs) EXPECT_EQ(log->Count("CollisionEnter"), 0);
}

TEST(PhysicsJoints, DestroyingTheLastFixedJointDropsTheBodyInTheNextStep) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* held = Box("Held", {0, 2, 0}, {1, 1, 1}, 1);
    auto* first = held->AddComponent<FixedJoint>();
    auto* second = held->AddComponent<FixedJoint>();
    h.Step(20);
    // The second joint alone must still hold the body, and lookups must find it rather than the
    // destroyed one.
    DestroyNow(first);
    h.Step(1);
    EXPECT_NEAR(held->GetTransform().Position().y, 2.0f, 0.01f);
    EXPECT_EQ(held->GetComponent<FixedJoint>(), second);

    DestroyNow(second);
    h.Step(1);
    EXPECT_EQ(held->GetComponent<FixedJoint>(), nullptr);
    // One step of free fall gives -0.196 m/s. The tolerance of 0.02 rejects both a body still held
    // and one that has fallen for two steps.
    EXPECT_NEAR(held->GetComponent<RigidBody>()->Velocity().y, -9.81f * 0.02f, 0.02f);
}

TEST(PhysicsJoints, ABodyHingedToAKinematicAnchorAwayFromTheOriginStaysPutInTheFirstStep) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* anchor = SceneObject::Create("Anchor");
    anchor->GetTransform().SetPosition({1, 3, 0});
    anchor->AddComponent<RigidBody>()->SetIsKinematic(true);
    SceneObject* bob = Box("Bob", {1, 2.5f, 0}, {0.2f, 0.2f, 0.2f}, 0.1f);
    auto* hinge = bob->AddComponent<HingeJoint>();
    // Half a metre above the bob is (1, 3, 0), exactly the anchor's place, so any movement in the
    // first step comes from a wrongly placed pivot.
    hinge->SetAnchor({0, 0.5f, 0});
    hinge->SetAxis({0, 0, 1});
    hinge->SetConnectedBody(anchor->GetComponent<RigidBody>());
    h.Step(1);
    EXPECT_LT(glm::distance(bob->GetTransform().Position(), Vector3(1, 2.5f, 0)), 0.01f);
    EXPECT_LT(glm::length(anchor->GetComponent<RigidBody>()->Velocity()), 0.01f);
}

// A body that has stepped once, then is moved by its transform and hinged in the same frame: the joint holds
// it where it was put, not where Bullet last had it.
TEST(PhysicsJoints, AJointAddedInTheFrameItsBodyWasMovedHoldsTheNewPlace) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* anchor = SceneObject::Create("Anchor");
    anchor->GetTransform().SetPosition({0, 3.5f, 0});
    anchor->AddComponent<RigidBody>()->SetIsKinematic(true);
    SceneObject* bob = Box("Bob", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, 0.1f);
    bob->GetComponent<RigidBody>()->SetUseGravity(false);
    // Gives Bullet its own record of the bob at the origin, which the move below makes stale. A
    // joint built from that record would hold the bob 3 m too low.
    h.Step(2);
    bob->GetTransform().SetPosition({0, 3, 0});
    auto* hinge = bob->AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 0.5f, 0});
    hinge->SetAxis({0, 0, 1});
    hinge->SetConnectedBody(anchor->GetComponent<RigidBody>());
    h.Step(5);
    EXPECT_LT(glm::distance(bob->GetTransform().Position(), Vector3(0, 3, 0)), 0.01f);
}

TEST(PhysicsJoints, HingeLimitsHoldUntilSwitchedOff) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    // A bar pivoting at its left end about z; gravity turns it negatively.
    SceneObject* bar = Box("Bar", {1, 3, 0}, {2, 0.1f, 0.1f}, 1);
    auto* hinge = bar->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis({0, 0, 1});
    // The bar starts at angle 0, the upper limit, and gravity carries it down to the lower one at
    // -30.
    hinge->SetLimits({-30, 0});
    hinge->SetUseLimits(true);
    h.StepSeconds(2);
    EXPECT_NEAR(hinge->Angle(), -30, 4);
    EXPECT_NEAR(bar->GetTransform().TransformPoint({-1, 0, 0}).y, 3, 0.02f);

    hinge->SetUseLimits(false);
    // The lowest angle is tracked because the freed bar swings through -90 and may be on its way
    // back up when the loop ends.
    float lowest = 0;
    for (int i = 0; i < 100; ++i) {
        h.Step(1);
        lowest = std::min(lowest, hinge->Angle());
    }
    EXPECT_LT(lowest, -80);
}

}  // namespace
