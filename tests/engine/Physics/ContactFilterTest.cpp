// Which pairs report contacts at all: at least one side needs a body, a body never meets its own colliders,
// kinematic bodies meet triggers but not static solids, and disabled behaviours hear nothing.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTest::Box;
using PhysicsTest::ContactLog;
using PhysicsTest::Ground;

// Neither a trigger nor a solid collider reports a pair when no side has a body, so all three logs
// must stay empty although the shapes overlap.
TEST(PhysicsContactFilter, OverlappingStaticCollidersReportNothing) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    SceneObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // The wall spans x 0 to 1 inside the zone's -1 to 1, so the two overlap from the start and the
    // silence cannot come from distance.
    auto* wallLog = Box("Wall", {0.5f, 0, 0}, {1, 3, 1})->AddComponent<ContactLog>();
    h.Step(5);
    EXPECT_TRUE(groundLog->events.empty());
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_TRUE(wallLog->events.empty());
}

// The log sits on the body's own object, which also hears what its child colliders touch, so a
// pair between sensor and hull would show up here.
TEST(PhysicsContactFilter, ABodysTriggerDoesNotSenseItsOwnSolidCollider) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    auto* rig = SceneObject::Create("Rig");
    rig->GetTransform().SetPosition({0, 2, 0});
    rig->AddComponent<RigidBody>()->SetUseGravity(false);
    SceneObject::Create("Hull", rig)->AddComponent<BoxCollider>();
    auto* sensor = SceneObject::Create("Sensor", rig);
    auto* sphere = sensor->AddComponent<SphereCollider>();
    // A radius of 1 reaches past the crate's near face at 1.2 - 0.25 = 0.95, while the hull shares
    // the sphere's centre.
    sphere->SetRadius(1);
    sphere->SetIsTrigger(true);
    auto* rigLog = rig->AddComponent<ContactLog>();
    // Something else in reach shows that the sensor works.
    Box("Crate", {1.2f, 2, 0}, {0.5f, 0.5f, 0.5f});
    h.Step(5);
    EXPECT_EQ(rigLog->events.front(), "TriggerEnter:Crate");
    EXPECT_EQ(rigLog->Count("TriggerEnter"), 1);
    // Searches the whole text of each event, so a stay or exit naming the hull fails as well as an
    // enter.
    for (const std::string& e : rigLog->events) EXPECT_EQ(e.find("Hull"), std::string::npos) << e;
}

// Moves its kinematic body along +x every physics step.
class Slider : public Behaviour {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<RigidBody>();
        // The step of 0.08 is added to where the body is now; at 0.02 s a step that makes 4 units
        // a second, about 6 units in the 1.5 s of the test below.
        body->MovePosition(body->Position() + Vector3(4.0f * 0.02f, 0, 0));
    }
};

struct KinematicCase {
    const char* name;
    bool zoneIsTrigger;
    int enters;  // trigger or collision entries the zone hears
};

class PhysicsKinematicPass : public ::testing::TestWithParam<KinematicCase> {};

// The mover starts at x 0 and must cross the zone, which spans x 1.5 to 2.5. Only the zone's
// trigger flag differs between the cases.
TEST_P(PhysicsKinematicPass, AKinematicBodyMeetsStaticTriggersButNotStaticSolids) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    SceneObject* zone = Box("Zone", {2, 0, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(GetParam().zoneIsTrigger);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* mover = Box("Mover", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
    mover->GetComponent<RigidBody>()->SetIsKinematic(true);
    mover->AddComponent<Slider>();
    auto* moverLog = mover->AddComponent<ContactLog>();
    h.StepSeconds(1.5);  // through the zone and out the far side
    // Only the kind that fits the zone is counted: trigger events for a trigger, collision events
    // for a solid.
    const char* kind = GetParam().zoneIsTrigger ? "Trigger" : "Collision";
    for (ContactLog* log : {zoneLog, moverLog}) {
        EXPECT_EQ(log->Count(std::string(kind) + "Enter"), GetParam().enters);
        // Exits are held to the same number as entries, because by now the mover has left the
        // zone.
        EXPECT_EQ(log->Count(std::string(kind) + "Exit"), GetParam().enters);
    }
    // Zero entries would also come from a mover that was stopped or never set off; ending beyond
    // 5.5 shows that it went right through the solid zone.
    EXPECT_GT(mover->GetTransform().Position().x, 5.5f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsZones, PhysicsKinematicPass,
                         ::testing::Values(KinematicCase{"Trigger", true, 1}, KinematicCase{"Solid", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsContactFilter, ADisabledBehaviourHearsNoContactsWhileAnEnabledOneDoes) {
    Testing::Harness h(PhysicsTest::OneStepPerFrame());
    Ground();
    SceneObject* box = Box("Box", {0, 1, 0}, {1, 1, 1}, 1);
    auto* deaf = box->AddComponent<ContactLog>();
    auto* hearing = box->AddComponent<ContactLog>();
    // Switched off before the first step, so it misses the landing that the other log on the same
    // box hears.
    deaf->SetEnabled(false);
    h.StepSeconds(1);
    EXPECT_TRUE(deaf->events.empty());
    EXPECT_EQ(hearing->Count("CollisionEnter"), 1);

    deaf->SetEnabled(true);
    h.Step(1);
    // An enter belongs to the start of the pair, not to the moment a listener wakes up: enabled
    // while the box rests, the log hears one stay for the one step.
    EXPECT_EQ(deaf->Count("CollisionStay"), 1);
    EXPECT_EQ(deaf->Count("CollisionEnter"), 0);
}

}  // namespace
