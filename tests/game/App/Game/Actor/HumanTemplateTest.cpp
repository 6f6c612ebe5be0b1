/*
 * Builds the shipped hostage from its template and checks that skins 1 to 3 are complete, that a
 * burning death chars and drops it, and that its knot comes off once it walks. Spawn must come
 * before any use of the hostage: it writes the skin number to the save, instantiates the template
 * and runs one frame. Hold then steps until the hostage is caught, and Release frees it from
 * there. Bones, materials and the animator are reached through the Root marker's object.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HostageFixture.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/Ragdoll.h"
#include "engine/Animation/RagdollBone.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "game/App/Game/Actor/Damager.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/HitParam.h"
#include "game/App/Game/Rope/RopeRenderer.h"
#include "game/App/Manager/ResourceManager.h"

namespace ActorTest {
namespace {

// The shipped hostage wearing each catalogue skin, as the stage builds it.
class SkinContent : public HostageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SkinContent, EverySkinHasItsMarkersAKinematicRagdollAndEveryParameter) {
    Spawn(GetParam());
    Engine::SceneObject* root = Skin();
    ASSERT_NE(root, nullptr);
    // The name is built from the skin number, so 2 gives Human02.
    EXPECT_EQ(root->Name(), "Human0" + std::to_string(GetParam()));
    for (JointName j : {JointName::Pelvis, JointName::Head, JointName::Blood})
        EXPECT_NE(JointSetter::GetJoint(hostage.Get(), j), nullptr) << static_cast<int>(j);
    EXPECT_NE(JointSetter::GetRigidbody(hostage.Get(), JointName::Pelvis), nullptr);
    EXPECT_NE(JointSetter::GetRigidbody(hostage.Get(), JointName::Head), nullptr);

    ASSERT_NE(root->GetComponent<Engine::Ragdoll>(), nullptr);
    const auto bones = root->GetComponent<Engine::Ragdoll>()->Bones();
    EXPECT_GE(bones.size(), 11u);
    for (auto* b : bones) {
        EXPECT_TRUE(b->Body()->IsKinematic()) << b->Object()->Path();
        EXPECT_FALSE(b->BoneCollider()->Enabled()) << b->Object()->Path();
    }
    EXPECT_EQ(Prov()->Anim(), root->GetComponent<Engine::Animator>());
    // Several clips can key the same bone, so the set counts each path once. A bound count below
    // its size means that some keyed path has no bone in this skin.
    std::set<std::string> keyed;
    for (const Engine::AnimationClip* clip : Prov()->Anim()->Controller()->Clips())
        for (const auto& curve : clip->Curves()) keyed.insert(curve.path);
    EXPECT_EQ(Prov()->Anim()->BoundBoneCount(), static_cast<int>(keyed.size())) << "every keyed bone resolves";

    // One skinned body whose bake spans the whole figure, about 1 tall around the actor's centre.
    auto* body = root->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    // Passing true includes inactive parts. A separate part left enabled would be drawn on top of
    // the skinned body.
    for (auto* part : root->GetComponentsInChildren<Engine::MeshRenderer>(true)) EXPECT_FALSE(part->Enabled());
    body->BakeMesh();
    const Engine::Bounds b = body->Skinned().GetBounds();
    const Engine::Vector3 centre = hostage->GetTransform().Position();
    // Centre minus half the height is the lowest point of the bake. It should lie 0.5 below the
    // actor's centre, where a box 1 tall ends.
    EXPECT_NEAR(b.center.y - b.extents.y, centre.y - 0.5f, 0.04f) << "feet at the bottom of the box";
    EXPECT_NEAR(2 * b.extents.y, 1.0f, 0.08f) << "about 1 tall";

    const auto& p = Anim()->Param();
    EXPECT_TRUE(p.Caught.IsValid() && p.Release.IsValid() && p.Release2.IsValid() && p.Grounded.IsValid() &&
                p.MoveSpeed.IsValid() && p.Dead.IsValid() && p.Complete.IsValid() && p.Jump.IsValid());
    EXPECT_TRUE(Prov()->Collider() && Prov()->Rigid());
    EXPECT_NEAR(Prov()->Rigid()->Mass(), 1, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinContent, ::testing::Values(1, 2, 3));

// A fire hazard's lethal touch: the ragdoll takes the body and the char spreads over all of it.
class HostageDeath : public HostageFixture {};

TEST_F(HostageDeath, ABurningDeathCharsTheWholeBakedBodyAndDropsItAsARagdoll) {
    Engine::SceneObject::Create("Resources")->AddComponent<Tessera::App::Manager::ResourceManager>();
    Spawn(2);
    // The hit lands while the hostage is still held, so it dies without having been released.
    Hold();
    Tessera::App::Game::Collision::HitParam hit;
    hit.Type = Tessera::App::Game::Collision::DamageType::Death;
    hit.Attr = Tessera::App::Game::Collision::AttrUtil::Bit(Tessera::App::Game::Collision::Attr::Burn);
    hostage->GetComponent<Damager>()->OnHit(hit);
    harness.Step();
    ASSERT_EQ(Prov()->GetStatus(), Status::Dead);
    auto* body = Skin()->GetComponent<Engine::SkinnedMeshRenderer>();
    // The body has a single material, so charring that one covers the whole figure.
    ASSERT_EQ(body->GetMaterials().size(), 1u);
    Engine::Material* m = body->GetMaterials()[0];
    EXPECT_EQ(m->ShaderName(), "burnt");
    EXPECT_TRUE(harness.GetRuntime().Assets().Exists("shaders/burnt"));
    // 1.1 seconds takes the timer past its one-second end.
    harness.StepSeconds(1.1);
    EXPECT_GE(m->GetFloat("_Timer"), 1.0f);
    for (auto* b : Skin()->GetComponent<Engine::Ragdoll>()->Bones()) EXPECT_FALSE(b->Body()->IsKinematic());
    EXPECT_FALSE(SkinAnimator()->Enabled()) << "the ragdoll owns the body once dead";
}

}  // namespace
}  // namespace ActorTest

namespace ActorTest {
namespace {

class HostageKnot : public HostageFixture {};

TEST_F(HostageKnot, SlipsOffOnceTheFreedHostageWalksAndItsCoilsFadeAway) {
    Floor(-2);
    Spawn();
    Engine::Ref<Engine::SceneObject> knot = hostage->Find("Rope");
    ASSERT_TRUE(knot);
    // The coils are collected now because the knot leaves the hostage later and could no longer be
    // found below it.
    const auto coils = knot->GetComponentsInChildren<Tessera::App::Game::Rope::RopeRenderer>(true);
    ASSERT_EQ(coils.size(), 3u);
    Release();
    harness.StepSeconds(0.3);
    EXPECT_EQ(knot->Parent(), hostage.Get()) << "still tied while falling";
    harness.StepSeconds(1.5);
    // If the hostage were not walking yet, the check on the knot's parent would come too early.
    ASSERT_EQ(Prov()->GetActionStatus(), ActionStatus::Move);
    EXPECT_EQ(knot->Parent(), nullptr);
    harness.StepSeconds(1.5);
    // The coils are only deactivated. These bare pointers rely on their objects still existing.
    for (auto* coil : coils) EXPECT_FALSE(coil->Object()->ActiveSelf()) << coil->Object()->Name();
}

}  // namespace
}  // namespace ActorTest
