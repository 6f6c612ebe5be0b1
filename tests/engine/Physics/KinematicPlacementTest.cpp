// A kinematic body that first appears away from the world origin has not moved: nothing hinged to it is
// thrown by its first step (a layout's anchor at the top of the screen holding a rope).
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Physics/HingeJoint.h"

namespace {

using namespace Engine;

TEST(KinematicPlacement, ALinkHingedToANewKinematicAnchorOnlyStartsToFall) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* anchor = SceneObject::Create("Anchor");
    anchor->GetTransform().SetPosition({1.5f, 4, 0});
    anchor->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* fixed = anchor->AddComponent<RigidBody>();
    fixed->SetIsKinematic(true);

    auto* link = SceneObject::Create("Link");
    link->GetTransform().SetPosition({1.5f, 3.7f, 0});
    link->AddComponent<BoxCollider>()->SetSize({0.1f, 0.3f, 0.1f});
    auto* body = link->AddComponent<RigidBody>();
    body->SetMass(0.1f);
    link->AddComponent<HingeJoint>()->SetConnectedBody(fixed);

    h.Step(3);
    PhysicsTest::ExpectNear(anchor->GetTransform().Position(), {1.5f, 4, 0}, 1e-4f, "the anchor stays");
    EXPECT_LT(glm::length(body->Velocity()), 1.0f) << "three steps of gravity at most, no kick";
    PhysicsTest::ExpectNear(link->GetTransform().Position(), {1.5f, 3.7f, 0}, 0.05f, "the link hangs where it was put");
}

}  // namespace
