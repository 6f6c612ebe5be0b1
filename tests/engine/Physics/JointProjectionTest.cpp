// The position pass after each step (physics.json jointProjectionIterations): a light-linked rope under a
// heavy load keeps its length while it swings, still swings, and what it holds by a fixed joint hangs at
// the rope's end instead of below it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/JointProjection.h"

namespace {

using namespace Engine;

constexpr float LinkLength = 0.25f;
constexpr int Links = 10;
const Vector3 Top{0, 4, 0};

Vector3 HingePosition(const Joint& j) {
    const Vector3 own = j.GetTransform().TransformPoint(j.Anchor());
    const RigidBody* other = j.ConnectedBody();
    const Vector3 connected = other ? other->GetTransform().TransformPoint(j.ConnectedAnchor()) : j.ConnectedAnchor();
    return (own + connected) * 0.5f;
}

// Ten 0.1 kg links hinged to the world at Top, turned `degrees` about it, ending in a 1 kg box that hangs
// by a hinge or, with `fixedLoad`, by a fixed joint as a rope holds what it carries.
struct Rope {
    std::vector<HingeJoint*> hinges;
    SceneObject* load = nullptr;

    Rope(float degrees, bool fixedLoad) {
        const Quaternion turn = Math::Euler({0, 0, degrees});
        RigidBody* above = nullptr;
        for (int i = 0; i <= Links; ++i) {
            const bool isLoad = i == Links;
            auto* o = SceneObject::Create(isLoad ? "Load" : "Link" + std::to_string(i));
            const float half = isLoad ? 0.15f : LinkLength / 2;
            o->GetTransform().SetPosition(Top + turn * Vector3(0, -LinkLength * static_cast<float>(i) - half, 0));
            o->GetTransform().SetRotation(turn);
            o->AddComponent<BoxCollider>()->SetSize(isLoad ? Vector3(0.3f) : Vector3(0.05f, LinkLength, 0.05f));
            auto* body = o->AddComponent<RigidBody>();
            body->SetMass(isLoad ? 1.0f : 0.1f);
            body->SetNeverSleep(true);
            if (!isLoad) body->SetInertiaScale(5);
            if (isLoad && fixedLoad) {
                o->AddComponent<FixedJoint>()->SetConnectedBody(above);
            } else {
                auto* hinge = o->AddComponent<HingeJoint>();
                hinge->SetAnchor({0, half, 0});
                hinge->SetAxis({0, 0, 1});
                hinge->SetConnectedBody(above);
                hinges.push_back(hinge);
            }
            above = body;
            if (isLoad) load = o;
        }
    }

    float MaxStretch() const {
        float worst = 0;
        for (std::size_t k = 0; k + 1 < hinges.size(); ++k)
            worst = std::max(worst, (glm::distance(HingePosition(*hinges[k]), HingePosition(*hinges[k + 1])) - LinkLength) / LinkLength);
        return worst;
    }
};

struct Case {
    const char* name;
    int iterations;
    bool withinTwoPercent;
};

class JointProjection : public ::testing::TestWithParam<Case> {};

TEST_P(JointProjection, ARopeReleasedFromSixtyDegreesKeepsItsLengthOverTheSwingOnlyWithThePass) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    h.GetRuntime().GetSettings().Set("physics", "jointProjectionIterations", GetParam().iterations);
    Rope rope(60, false);
    float worst = 0, farthest = 0;
    for (int step = 0; step < 200; ++step) {  // 4 s: out past the bottom and up the other side
        h.Step();
        worst = std::max(worst, rope.MaxStretch());
        farthest = std::max(farthest, rope.load->GetTransform().Position().x - Top.x);
    }
    if (GetParam().withinTwoPercent)
        EXPECT_LE(worst, 0.02f);
    else
        EXPECT_GT(worst, 0.02f) << "the solver alone stretches this rope; the case shows the pass is what holds it";
    // Released on the left, it swings up the right side nearly as high: the pass takes length, not the swing.
    const float reach = std::asin(std::min(1.0f, farthest / (LinkLength * Links + 0.15f))) * Math::Rad2Deg;
    EXPECT_GT(reach, 45.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, JointProjection,
                         ::testing::Values(Case{"Off", 0, false}, Case{"OneSweep", 1, true}, Case{"TwoSweeps", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JointProjectionFixed, AFixedLoadHangsAtTheRopesEndNotBelowIt) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    h.GetRuntime().GetSettings().Set("physics", "jointProjectionIterations", 1);
    Rope rope(0, true);
    h.Step(100);
    const float designed = Top.y - LinkLength * Links - 0.15f;
    EXPECT_NEAR(rope.load->GetTransform().Position().y, designed, 0.005f);
}

// A joint rebuilt with a new pivot may come back at its predecessor's address (whether it does is up to the
// allocator, so it differs between builds): the pass must close the new pivot's gap, not the old one's.
TEST(JointProjectionRebuilt, AJointAtItsPredecessorsAddressIsClosedOnItsOwnPivot) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    shape.calculateLocalInertia(1, inertia);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &shape, inertia));
    body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 0)));
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body);

    alignas(btHingeConstraint) unsigned char slot[sizeof(btHingeConstraint)];
    Engine::JointProjection pass;
    for (const float x : {1.0f, -1.0f}) {
        auto* hinge = new (slot) btHingeConstraint(body, btTypedConstraint::getFixedBody(), btVector3(0, 0.5f, 0),
                                                   btVector3(x, 2.5f, 0), btVector3(0, 0, 1), btVector3(0, 0, 1));
        world.addConstraint(hinge);
        for (int i = 0; i < 20; ++i) pass.Run(world, 1);
        const btVector3 top = body.getWorldTransform() * btVector3(0, 0.5f, 0);
        EXPECT_NEAR(top.x(), x, 0.01f) << "pivot at x " << x;
        EXPECT_NEAR(top.y(), 2.5f, 0.01f) << "pivot at x " << x;
        world.removeConstraint(hinge);
        hinge->~btHingeConstraint();
    }
    world.removeRigidBody(&body);
}

}  // namespace
