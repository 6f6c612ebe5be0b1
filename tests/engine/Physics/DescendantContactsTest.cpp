// A parent hears its children's contacts only when it asks: a rope's root opts in to its links' contacts
// and trigger overlaps; its own callbacks and an ancestor that did not ask stay silent.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "engine/Physics/DescendantContacts.h"

namespace {

using namespace Engine;
using PhysicsTest::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Describe(const Collision& c) {
    return c.thisCollider->Object()->Name() + ":" + c.collider->Object()->Name() + (c.contactCount ? "" : " (no points)");
}

class DescendantContacts : public ::testing::Test {
protected:
    DescendantContacts() {
        PhysicsTest::Ground();
        stage = SceneObject::Create("Stage");
        rope = SceneObject::Create("Rope", stage);
        for (int i = 0; i < 2; ++i) {
            SceneObject* link = PhysicsTest::Box("Link" + std::to_string(i), {2.0f * i, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, 1);
            link->SetParent(rope);
        }
        ropeLog = rope->AddComponent<ContactLog>();
        stageLog = stage->AddComponent<ContactLog>();
    }
    // Before the harness: the links' exits still arrive while the runtime tears the scene down.
    std::vector<std::string> heard, exits, stageExits;
    Testing::Harness h{PhysicsTest::OneStepPerFrame()};
    SceneObject* stage;
    SceneObject* rope;
    ContactLog* ropeLog;
    ContactLog* stageLog;
};

TEST_F(DescendantContacts, AnAncestorThatAsksHearsEachLinksContactsNearestFirst) {
    OnDescendantCollisionEnterAsObservable(rope).Subscribe([&](const Collision& c) { heard.push_back("rope " + Describe(c)); });
    OnDescendantCollisionEnterAsObservable(stage).Subscribe([&](const Collision& c) { heard.push_back("stage " + Describe(c)); });
    OnDescendantCollisionExitAsObservable(rope).Subscribe([&](const Collision& c) { exits.push_back(Describe(c)); });
    h.StepSeconds(1);
    EXPECT_THAT(heard, ElementsAre("rope Link0:Ground", "stage Link0:Ground", "rope Link1:Ground", "stage Link1:Ground"));
    EXPECT_THAT(ropeLog->events, IsEmpty()) << "the callbacks still reach only a collider's object and its body's";
    EXPECT_THAT(stageLog->events, IsEmpty());

    auto* body = rope->Find("Link1")->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetPosition({2, 3, 0});
    h.Step(2);
    EXPECT_THAT(exits, ElementsAre("Link1:Ground (no points)"));

    // Switching the rope off ends Link0's contact: a listener switched off with it hears nothing, one above does.
    OnDescendantCollisionExitAsObservable(stage).Subscribe([&](const Collision& c) { stageExits.push_back(Describe(c)); });
    rope->SetActive(false);
    h.Step();
    EXPECT_THAT(exits, ElementsAre("Link1:Ground (no points)"));
    EXPECT_THAT(stageExits, ElementsAre("Link0:Ground (no points)"));
}

TEST_F(DescendantContacts, TriggerOverlapsOfALinkReachTheAncestorAsCollisionsWithoutPoints) {
    SceneObject* zone = PhysicsTest::Box("Zone", {0, 0.6f, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    OnDescendantTriggerEnterAsObservable(rope).Subscribe([&](const Collision& c) { heard.push_back(Describe(c)); });
    h.Step(2);
    EXPECT_THAT(heard, ElementsAre("Link0:Zone (no points)"));
}

}  // namespace
