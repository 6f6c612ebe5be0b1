/*
 * Runs one scene of tumbling, partly hinged boxes twice and requires both recordings to be equal.
 * During the steps a behaviour on each box traces its landings; after the last step the scene
 * function appends each box's final position and returns the harness's trace. Each run builds its
 * own harness, and the order of events counts as much as their values.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Core/Trace.h"
#include "engine/Physics/HingeJoint.h"

namespace {

using namespace Engine;

// Traces every landing with where it happened.
class LandingTrace : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        // An enter without points is traced at the origin, so that point 0 is read only when there
        // is one.
        const Vector3 p = c.contactCount ? c.GetContact(0).point : Vector3(0);
        Trace::Event("landing", {{"who", Object()->Name()}, {"on", c.collider->Object()->Name()}, {"x", p.x}, {"y", p.y}});
    }
};

nlohmann::json RunScene() {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    PhysicsTest::Ground();
    RigidBody* above = nullptr;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        // The x offsets 0, 0.3 and 0.6 lie closer together than the box width of 0.5, so boxes
        // fall onto one another.
        auto* box = PhysicsTest::Box("Box" + std::to_string(i), {0.3f * static_cast<float>(i % 3), 1.0f + 0.8f * i, 0.1f * i},
                                     {0.5f, 0.5f, 0.5f}, 1);
        box->GetTransform().SetRotation(Math::Euler(10.0f * i, 20.0f * i, 5.0f * i));
        box->AddComponent<LandingTrace>();
        if (i >= 8) {  // a short chain swinging into the pile
            auto* hinge = box->AddComponent<HingeJoint>();
            hinge->SetAxis({0, 0, 1});
            hinge->SetAnchor({0.4f, 0, 0});
            // Still the box of the previous pass here: box 8 hangs on box 7, box 11 on box 10.
            hinge->SetConnectedBody(above);
        }
        above = box->GetComponent<RigidBody>();
        boxes.push_back(box);
    }
    h.StepSeconds(4);
    for (SceneObject* box : boxes) {
        const Vector3 p = box->GetTransform().Position();
        Trace::Event("rest", {{"who", box->Name()}, {"x", p.x}, {"y", p.y}, {"z", p.z}});
    }
    return h.TraceEvents();
}

TEST(PhysicsDeterminism, IdenticalRunsGiveIdenticalTraces) {
    const nlohmann::json first = RunScene();
    const nlohmann::json second = RunScene();
    EXPECT_GT(first.size(), 8u);
    EXPECT_EQ(first, second);
}

}  // namespace
