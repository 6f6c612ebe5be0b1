#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Settings.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/PhysicsStreams.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::ContactLog;
using PhysicsTest::Ground;

TEST(PhysicsContacts, DroppedBoxEntersOnceStaysAndExitsWhenLifted) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    SceneObject* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 1);
    auto* boxLog = box->AddComponent<ContactLog>();
    h.StepSeconds(2);

    for (ContactLog* log : {boxLog, groundLog}) {
        EXPECT_EQ(log->Count("CollisionEnter"), 1);
        EXPECT_GT(log->Count("CollisionStay"), 20);
        EXPECT_EQ(log->Count("CollisionExit"), 0);
    }
    EXPECT_EQ(boxLog->events.front(), "CollisionEnter:Ground");
    EXPECT_EQ(groundLog->events.front(), "CollisionEnter:Box");
    // Normals point towards the receiver: up for the box, down for the ground.
    ASSERT_GT(boxLog->last.contactCount, 0);
    EXPECT_GT(glm::dot(boxLog->last.GetContact(0).normal, Math::Up), 0.5f);
    EXPECT_LT(glm::dot(groundLog->last.GetContact(0).normal, Math::Up), -0.5f);
    EXPECT_EQ(boxLog->last.collider->Object()->Name(), "Ground");
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);

    auto* body = box->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetPosition({0, 3, 0});
    h.Step(2);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
    EXPECT_EQ(boxLog->events.back(), "CollisionExit:Ground");
}

// A body made of several colliders shares one contact manifold with the ground, and each of its points
// names its own part: every part is its own pair, next to a one-collider box whose points all name one.
TEST(PhysicsContacts, EachPartOfACompoundBodyIsItsOwnPairBesideASingleBox) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    auto* table = SceneObject::Create("Table");
    table->GetTransform().SetPosition({0, 0.6f, 0});
    table->AddComponent<RigidBody>()->SetMass(2);
    auto* tableLog = table->AddComponent<ContactLog>();
    std::vector<ContactLog*> legLogs;
    for (float x : {-0.6f, 0.6f}) {
        SceneObject* leg = Box(x < 0 ? "LegL" : "LegR", {x, 0.6f, 0}, {0.2f, 1, 1});
        leg->SetParent(table, true);
        legLogs.push_back(leg->AddComponent<ContactLog>());
    }
    SceneObject* box = Box("Box", {3, 0.6f, 0}, {1, 1, 1}, 1);
    auto* boxLog = box->AddComponent<ContactLog>();
    h.StepSeconds(1);

    EXPECT_EQ(groundLog->Count("CollisionEnter"), 3);
    for (const char* name : {"LegL", "LegR", "Box"})
        EXPECT_EQ(std::count(groundLog->events.begin(), groundLog->events.end(), std::string("CollisionEnter:") + name), 1) << name;
    for (ContactLog* log : legLogs) {
        EXPECT_EQ(log->events.front(), "CollisionEnter:Ground");
        EXPECT_GT(log->Count("CollisionStay"), 20);
        // Every point a part hears lies under that part: no point of the other leg leaks into its pair.
        const float x = log->Object()->GetTransform().Position().x;
        ASSERT_GT(log->last.contactCount, 0);
        for (int k = 0; k < log->last.contactCount; ++k) {
            EXPECT_NEAR(log->last.GetContact(k).point.x, x, 0.11f) << log->Object()->Name() << " point " << k;
            EXPECT_EQ(log->last.GetContact(k).thisCollider, log->last.thisCollider);
        }
    }
    // The body's object hears each of its parts' contacts.
    EXPECT_EQ(tableLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(boxLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(boxLog->Count("CollisionExit"), 0);
}

TEST(PhysicsContacts, TriggerEntryReachesBothSidesAndRepeatsOnReentry) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* zone = Box("Zone", {2, 0, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // The body's collider sits on a child: both the child and the body's object hear of the trigger.
    auto* mover = SceneObject::Create("Mover");
    auto* body = mover->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    auto* hull = SceneObject::Create("Hull", mover);
    hull->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* moverLog = mover->AddComponent<ContactLog>();
    auto* hullLog = hull->AddComponent<ContactLog>();

    body->SetVelocity({4, 0, 0});
    h.StepSeconds(1.5);  // through the zone and out the far side
    body->SetVelocity({-4, 0, 0});
    h.StepSeconds(1.5);

    for (ContactLog* log : {moverLog, hullLog}) {
        EXPECT_EQ(log->Count("TriggerEnter"), 2);
        EXPECT_EQ(log->Count("TriggerExit"), 2);
        EXPECT_EQ(log->events.front(), "TriggerEnter:Zone");
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 2);
    EXPECT_EQ(zoneLog->events.front(), "TriggerEnter:Hull");
    EXPECT_EQ(zoneLog->Count("CollisionEnter"), 0);
}

// Each way of taking a resting box out of the world ends its contact with one exit on the ground.
struct Removal {
    const char* name;
    void (*apply)(SceneObject* box);
    bool boxHearsExit;
};

class PhysicsContactRemoval : public ::testing::TestWithParam<Removal> {};

TEST_P(PhysicsContactRemoval, EndsTheContactWithAnExit) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    h.GetRuntime().GetSettings().Set("physics", "layerCollisionMatrix", {{"Rope", {"Default"}}});
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    SceneObject* box = Box("Box", {0, 0.6f, 0}, {1, 1, 1}, 1);
    auto* boxLog = box->AddComponent<ContactLog>();
    h.Step(30);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 1);

    GetParam().apply(box);
    h.Step(3);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
    if (GetParam().boxHearsExit) {
        EXPECT_EQ(boxLog->Count("CollisionExit"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsWays, PhysicsContactRemoval,
    ::testing::Values(Removal{"DisableCollider", [](SceneObject* b) { b->GetComponent<BoxCollider>()->SetEnabled(false); }, true},
                      Removal{"DestroyCollider", [](SceneObject* b) { DestroyNow(b->GetComponent<BoxCollider>()); }, true},
                      Removal{"DestroyObject", [](SceneObject* b) { DestroyNow(b); }, false},
                      Removal{"Deactivate", [](SceneObject* b) { b->SetActive(false); }, false},
                      Removal{"Relayer", [](SceneObject* b) { b->SetLayer(LayerMask::NameToLayer("Rope")); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroys what lands on its object at once, in the middle of the dispatch.
class Wrecker : public Behaviour {
public:
    void OnCollisionEnter(const Collision& c) override {
        if (c.collider->Object()->Name() == "Victim") DestroyNow(c.collider->Object());
    }
};

TEST(PhysicsContacts, CallbackMayDestroyTheOtherObjectDuringDispatch) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    ground->AddComponent<Wrecker>();
    Box("Victim", {0, 1, 0}, {1, 1, 1}, 1);
    auto* survivorLog = Box("Survivor", {3, 1.5f, 0}, {1, 1, 1}, 1)->AddComponent<ContactLog>();
    h.Step(90);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog->events.front(), "CollisionEnter:Victim");
    EXPECT_EQ(groundLog->events[1], "CollisionExit:Victim");
    EXPECT_EQ(survivorLog->Count("CollisionEnter"), 1);
    EXPECT_GT(survivorLog->Count("CollisionStay"), 10);
    EXPECT_EQ(h.GetRuntime().ActiveScene()->RootCount(), 2u);
}

TEST(PhysicsContacts, ObjectStreamsCarryTheSameEvents) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    SceneObject* zone = Box("Zone", {0, 2, 0}, {2, 0.5f, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject* box = Box("Box", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1);

    int landings = 0, entries = 0;
    std::string entered;
    OnCollisionEnterAsObservable(box).Subscribe([&](const Collision& c) {
        landings += c.contactCount > 0 && glm::dot(c.GetContact(0).normal, Math::Up) > 0.5f;
    });
    OnTriggerEnterAsObservable(zone).Subscribe([&](Collider* c) {
        ++entries;
        entered = c->Object()->Name();
    });
    h.StepSeconds(2);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(entered, "Box");
}

// A pair nobody listened to is still tracked: a listener that arrives while it lasts hears it go on, never
// an enter, and then its exit.
struct LateListener {
    const char* name;
    bool trigger;     // the box rests inside a trigger zone instead of being watched against the ground
    bool onStatic;    // the listener goes on the ground (or zone) rather than on the box
};

class PhysicsLateListener : public ::testing::TestWithParam<LateListener> {};

TEST_P(PhysicsLateListener, HearsThePairGoOnAndEnd) {
    const LateListener& c = GetParam();
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* ground = Ground();
    SceneObject* zone = Box("Zone", {0, 0.5f, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 1);
    box->GetComponent<RigidBody>()->SetNeverSleep(true);
    h.StepSeconds(2);  // landed and resting, with no listener anywhere

    auto* log = (c.onStatic ? (c.trigger ? zone : ground) : box)->AddComponent<ContactLog>();
    const std::string other = c.onStatic ? "Box" : c.trigger ? "Zone" : "Ground";
    const std::string kind = c.trigger ? "Trigger" : "Collision";
    // The box on the ground inside the zone touches both: keep to the pair under test.
    auto heard = [&] {
        std::vector<std::string> out;
        for (const std::string& e : log->events)
            if (e.rfind(kind, 0) == 0) out.push_back(e);
        return out;
    };
    h.Step(3);
    EXPECT_EQ(heard(), std::vector<std::string>(3, kind + "Stay:" + other));
    if (!c.trigger) {
        EXPECT_GT(log->last.contactCount, 0);
    }

    box->GetComponent<RigidBody>()->SetUseGravity(false);
    box->GetComponent<RigidBody>()->SetPosition({0, 5, 0});
    h.Step(2);
    ASSERT_EQ(heard().size(), 4u);
    EXPECT_EQ(heard().back(), kind + "Exit:" + other);
}

INSTANTIATE_TEST_SUITE_P(, PhysicsLateListener,
                         ::testing::Values(LateListener{"OnTheBody", false, false}, LateListener{"OnTheGround", false, true},
                                           LateListener{"OnTheBodyInAZone", true, false},
                                           LateListener{"OnTheZone", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsContacts, StreamSubscribedDuringAContactHearsItGoOnAndEnd) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    SceneObject* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 1);
    box->GetComponent<RigidBody>()->SetNeverSleep(true);
    h.StepSeconds(2);

    int enters = 0, stays = 0, exits = 0;
    OnCollisionEnterAsObservable(box).Subscribe([&](const Collision&) { ++enters; }).AddTo(box);
    OnCollisionStayAsObservable(box).Subscribe([&](const Collision&) { ++stays; }).AddTo(box);
    OnCollisionExitAsObservable(box).Subscribe([&](const Collision&) { ++exits; }).AddTo(box);
    h.Step(3);
    EXPECT_EQ(stays, 3);
    box->GetComponent<RigidBody>()->SetUseGravity(false);
    box->GetComponent<RigidBody>()->SetPosition({0, 5, 0});
    h.Step(2);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(exits, 1);
}

}  // namespace

namespace {

// On its first stay with the ground, puts a listener on another box, whose own contact comes later in the
// same delivery.
class ListenerPlanter : public Engine::Behaviour {
public:
    void OnCollisionStay(const Collision&) override {
        if (target && !planted) planted = target->AddComponent<ContactLog>();
    }
    SceneObject* target = nullptr;
    ContactLog* planted = nullptr;
};

TEST(PhysicsContacts, ListenerAddedByAnEarlierPairHearsItsPairInTheSameStep) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    SceneObject* first = Box("First", {-2, 1, 0}, {1, 1, 1}, 1);
    SceneObject* second = Box("Second", {2, 1, 0}, {1, 1, 1}, 1);
    for (SceneObject* o : {first, second}) o->GetComponent<RigidBody>()->SetNeverSleep(true);
    h.StepSeconds(2);  // both resting; nobody has heard the second box's pair

    auto* planter = first->AddComponent<ListenerPlanter>();
    planter->target = second;
    h.Step(1);
    ASSERT_NE(planter->planted, nullptr);
    EXPECT_EQ(planter->planted->events, std::vector<std::string>{"CollisionStay:Ground"});
}

}  // namespace
