// The humanoid rig and demo controller from content, and its ragdoll: kinematic and collider-less until
// switched on, then moved by physics from the pose it had, with the animator no longer writing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/Animation/Ragdoll.h"
#include "engine/Animation/RagdollBone.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/RigidBody.h"

using namespace AnimTest;
using Engine::Ragdoll;
using Engine::RagdollBone;
using Engine::SceneObject;

namespace {

class AnimRigTest : public ::testing::Test {
protected:
    AnimRigTest() {
        Engine::Testing::HarnessOptions o;  // the project's content, frames of 1/60 s
        h = std::make_unique<Engine::Testing::Harness>(o);
        rig = Engine::Instantiate(h->GetRuntime().Assets().LoadTemplate("Templates/Rig/Humanoid"));
        animator = rig->GetComponent<Engine::Animator>();
        ragdoll = rig->GetComponent<Ragdoll>();
    }
    std::map<std::string, Engine::Vector3> BonePositions() const {
        std::map<std::string, Engine::Vector3> out;
        for (RagdollBone* b : ragdoll->Bones()) out[b->Object()->Name()] = b->GetTransform().Position();
        return out;
    }
    std::unique_ptr<Engine::Testing::Harness> h;
    SceneObject* rig = nullptr;
    Engine::Animator* animator = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(AnimRigTest, TheDemoControllerBindsEveryBoneOfTheRig) {
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(ragdoll, nullptr);
    h->Step();
    for (const char* p : {"Speed", "Action", "Dead"}) EXPECT_TRUE(animator->HasParameter(p)) << p;
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Locomotion"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Move"));
    // Every curve of every clip finds its bone; the root, hands and feet are not animated.
    EXPECT_EQ(animator->BoundBoneCount(), 12);
    EXPECT_EQ(ragdoll->Bones().size(), 12u);
}

TEST_F(AnimRigTest, TheWalkMovesTheLegsAndTheActionComesBackToIt) {
    SceneObject* leg = rig->Find("Root/Pelvis/UpperLeg_L");
    ASSERT_NE(leg, nullptr);
    h->Step(2);
    const Engine::Quaternion a = leg->GetTransform().LocalRotation();
    h->Step(30);  // half a step cycle later the leg has swung to the other side
    EXPECT_GT(Engine::Math::Angle(a, leg->GetTransform().LocalRotation()), 30.0f);

    std::vector<std::string> events;
    struct Relay final : Engine::Component, Engine::IAnimationEventReceiver {
        std::vector<std::string>* out = nullptr;
        void SendEvent(const std::string& name, const Engine::AnimationEventArg&) override { out->push_back(name); }
    };
    rig->AddComponent<Relay>()->out = &events;
    animator->SetTrigger("Action");
    h->Step(2);
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Action"));
    h->StepSeconds(1.6);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Locomotion"));
    int starts = 0, hits = 0, ends = 0;
    for (auto& e : events) {
        starts += e == "ActionStart";
        hits += e == "ActionHit";
        ends += e == "ActionEnd";
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(AnimRigTest, RagdollBonesStayKinematicWithCollidersOffUntilSwitchedOn) {
    h->Step(10);
    for (RagdollBone* b : ragdoll->Bones()) {
        ASSERT_NE(b->Body(), nullptr) << b->Object()->Name();
        EXPECT_TRUE(b->Body()->IsKinematic()) << b->Object()->Name();
        EXPECT_FALSE(b->BoneCollider()->Enabled()) << b->Object()->Name();
        EXPECT_FALSE(b->IsSimulated());
    }
    // Every bone but the pelvis hangs from the one above it.
    for (RagdollBone* b : ragdoll->Bones())
        EXPECT_EQ(b->Joint() != nullptr, b->Object()->Name() != "Pelvis") << b->Object()->Name();
}

TEST_F(AnimRigTest, SwitchingTheRagdollOnHandsThePoseToPhysicsWithoutAJump) {
    h->Step(20);  // mid-stride, bones well away from their rest pose
    const auto before = BonePositions();
    ragdoll->SetSimulated(true);
    h->Step();
    const auto after = BonePositions();
    for (RagdollBone* b : ragdoll->Bones()) {
        EXPECT_TRUE(b->IsSimulated());
        EXPECT_TRUE(b->BoneCollider()->Enabled());
    }
    for (const auto& [name, p] : before) {
        // One frame of falling from rest moves a bone by millimetres; a jump to the rest pose or back to the
        // last pushed kinematic pose would be centimetres.
        EXPECT_LT(glm::distance(p, after.at(name)), 0.01f) << name;
    }
    // The animator keeps running its states but no longer writes the bones: they fall.
    h->StepSeconds(0.5);
    EXPECT_LT(BonePositions().at("Pelvis").y, before.at("Pelvis").y - 0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Locomotion"));
}

TEST_F(AnimRigTest, TheDeadStateSwitchesTheRagdollOnThroughItsTag) {
    h->Step(5);
    animator->SetBool("Dead", true);
    h->Step();
    EXPECT_FALSE(ragdoll->IsSimulated());  // still fading into the state
    h->StepSeconds(0.15);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Ragdoll"));
    EXPECT_TRUE(ragdoll->IsSimulated());
}

TEST(AnimDemoScene, ShowsTheWalkerInTwoDifferentPosesAtTwoFrames) {
    Engine::Testing::Harness h;
    Engine::Scene* scene = h.LoadScene("AnimationDemo");
    ASSERT_NE(scene, nullptr);
    SceneObject* walker = scene->Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto pose = [&] {
        std::vector<Engine::Vector3> out;
        for (RagdollBone* b : walker->GetComponentsInChildren<RagdollBone>()) out.push_back(b->GetTransform().Position());
        return out;
    };
    h.Step(10);
    const auto first = pose();
    h.Step(30);
    const auto second = pose();
    ASSERT_EQ(first.size(), second.size());
    float largest = 0;
    for (std::size_t i = 0; i < first.size(); ++i) largest = std::max(largest, glm::distance(first[i], second[i]));
    EXPECT_GT(largest, 0.1f);  // a foot or a hand has moved by a visible amount
}

}  // namespace
