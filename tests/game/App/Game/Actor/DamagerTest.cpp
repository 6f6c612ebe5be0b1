// Hits on an actor: which kinds kill and how, the ragdoll kept off until death and switched on by it, the
// head snap, and the burnt skin.
#include <gtest/gtest.h>

#include <memory>

#include "ActorFixture.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/RagdollBone.h"
#include "engine/Render/Material.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/HitParam.h"
#include "game/App/Manager/ResourceManager.h"

using namespace ActorTest;
namespace Collision = Tessera::App::Game::Collision;
using Collision::DamageType;
using Collision::HitParam;

namespace {

// Skinned() fills the four pointers below. Tests that call only Hostage() leave them null and must
// go through DamagerOf().
class DamagerTest : public ActorStage {
protected:
    // An actor with a skin: a Root marker carrying the animator and a ragdoll bone, and a Head bone below.
    Actor::Provider* Skinned(Actor::Identifier id = Actor::Identifier::Human) {
        Actor::Provider* prov = Hostage({0, 2, 0}, id);
        Engine::SceneObject* root = Engine::SceneObject::Create("Root", prov->Object());
        root->AddComponent<Actor::JointSetter>()->SetJoint(Actor::JointName::Root);
        animator = root->AddComponent<Engine::Animator>();
        pelvis = root->AddComponent<Engine::RigidBody>();
        root->AddComponent<Engine::BoxCollider>()->SetSize({0.3f, 0.2f, 0.2f});
        Engine::SceneObject* head = Engine::SceneObject::Create("Head", root);
        head->GetTransform().SetLocalPosition({0, 0.4f, 0});
        head->AddComponent<Actor::JointSetter>()->SetJoint(Actor::JointName::Head);
        // The local object hides the member of the same name, so this-> is needed to store the
        // body.
        this->head = head->AddComponent<Engine::RigidBody>();
        head->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        // The provider and the damager look at the skin when they are made; this one came afterwards.
        prov->SetAnim(animator);
        // DestroyNow removes the old damager before the new one is added. With a delayed destroy
        // the actor would carry two for the rest of the frame, and a lookup could return the old
        // one.
        Engine::DestroyNow(prov->GetComponent<Actor::Damager>());
        damager = prov->Object()->AddComponent<Actor::Damager>();
        return prov;
    }
    Actor::Damager* DamagerOf(Actor::Provider* prov) { return prov->GetComponent<Actor::Damager>(); }

    Actor::Damager* damager = nullptr;
    Engine::Animator* animator = nullptr;
    Engine::RigidBody* pelvis = nullptr;
    Engine::RigidBody* head = nullptr;
};

// One row of the hit table. The recorded kind is what the damager reports afterwards and can
// differ from the kind of the hit; the force is what it reports after scaling, compared in x and
// y.
struct HitCase {
    const char* name;
    Actor::Identifier actor;
    HitParam hit;
    bool kills;
    DamageType recorded;
    Engine::Vector3 force;
};

// The defaults give a hit with no attributes, no power and a rate of 1. DamageTrans is not set
// here, so a test that needs a source fills it in afterwards.
HitParam Make(DamageType type, int attr = 0, Engine::Vector3 power = {0, 0, 0}, float rate = 1) {
    HitParam h;
    h.Type = type;
    h.Attr = attr;
    h.Power = power;
    h.PowerOnMafiaRate = rate;
    return h;
}

// The parameter comes from WithParamInterface because the fixture is already a test class.
// TestWithParam would bring in a second ::testing::Test base.
class HitKinds : public DamagerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitKinds, EachKindOfHitKillsOrNotAndIsRecorded) {
    const HitCase& c = GetParam();
    Actor::Provider* prov = Hostage({0, 2, 0}, c.actor);
    harness->Step();
    DamagerOf(prov)->OnHit(c.hit);
    EXPECT_EQ(prov->IsAlive(), !c.kills);
    EXPECT_EQ(DamagerOf(prov)->DamageType(), c.recorded);
    const Engine::Vector3 force = DamagerOf(prov)->DamageForce();
    EXPECT_NEAR(force.x, c.force.x, 1e-5);
    EXPECT_NEAR(force.y, c.force.y, 1e-5);
}

const int BurnBit = Collision::AttrUtil::Bit(Collision::Attr::Burn);
using Id = Actor::Identifier;

// Burn counts only together with a lethal kind: Death with the bit is recorded as Burn, while the
// Burn kind alone does not kill and is recorded as Contact. The rate scales the force on Mafia
// alone, so (2, 4, 0) at rate 3 becomes (6, 12, 0) there and stays (2, 4, 0) on Human and Dog. Row
// names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, HitKinds,
    ::testing::Values(
        HitCase{"freshRecordIsAContact", Id::Human, HitParam{}, false, DamageType::Contact, {0, 0, 0}},
        HitCase{"contactWithPowerAndBurn",
                Id::Human,
                Make(DamageType::Contact, BurnBit, {0, 9, 0}),
                false,
                DamageType::Contact,
                {0, 0, 0}},
        HitCase{"burnKindAlone", Id::Human, Make(DamageType::Burn, BurnBit), false, DamageType::Contact, {0, 0, 0}},
        HitCase{"death", Id::Human, Make(DamageType::Death), true, DamageType::Contact, {0, 0, 0}},
        HitCase{"deathThatBurns", Id::Human, Make(DamageType::Death, BurnBit), true, DamageType::Burn, {0, 0, 0}},
        HitCase{"head", Id::Human, Make(DamageType::Head), true, DamageType::Head, {0, 0, 0}},
        HitCase{"explosionOnTheHostage",
                Id::Human,
                Make(DamageType::Explosion, 0, {2, 4, 0}, 3),
                true,
                DamageType::Explosion,
                {2, 4, 0}},
        HitCase{"explosionOnAGangster",
                Id::Mafia,
                Make(DamageType::Explosion, 0, {2, 4, 0}, 3),
                true,
                DamageType::Explosion,
                {6, 12, 0}},
        HitCase{"explosionOnADog",
                Id::Dog,
                Make(DamageType::Explosion, 0, {2, 4, 0}, 3),
                true,
                DamageType::Explosion,
                {2, 4, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagerTest, ASecondLethalHitOnTheDeadRecordsItsKindButSetsNothingOff) {
    Actor::Provider* prov = Hostage();
    harness->Step();
    int deaths = 0;
    // Skip(1) drops the first value delivered, so the count covers later changes only.
    prov->OnStatusObservable().Skip(1).Subscribe([&](Status s) { deaths += s == Status::Dead; });
    auto hitter = Engine::SceneObject::Create("Hitter");
    HitParam head = Make(DamageType::Head);
    // The second hit differs from the first in both kind and source, so the checks can tell which
    // hit was recorded last.
    head.DamageTrans = &hitter->GetTransform();
    DamagerOf(prov)->OnHit(Make(DamageType::Death));
    DamagerOf(prov)->OnHit(head);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(DamagerOf(prov)->DamageType(), DamageType::Head);
    EXPECT_EQ(DamagerOf(prov)->DamageTrans(), &hitter->GetTransform());
}

TEST_F(DamagerTest, AnExplosionThrowsTheBodyWithTheHitsPower) {
    // The two actors stand apart in x and go through the same steps. The plain death serves as the
    // comparison: it must gain no real upward speed, while the explosion must.
    Actor::Provider* thrown = Hostage({-1, 2, 0});
    Actor::Provider* killed = Hostage({1, 2, 0});
    harness->Step();
    DamagerOf(thrown)->OnHit(Make(DamageType::Explosion, 0, {0, 600, 0}));
    DamagerOf(killed)->OnHit(Make(DamageType::Death));
    harness->Step(3);
    EXPECT_GT(thrown->Rigid()->Velocity().y, 5);
    EXPECT_LT(killed->Rigid()->Velocity().y, 0.5f);
}

TEST_F(DamagerTest, DeathStopsTheBodyAndKnocksItBackAlongItsFacing) {
    Actor::Provider* prov = Hostage();
    // Without gravity, the velocity after the hit comes from the hit alone.
    prov->Rigid()->SetUseGravity(false);
    harness->Step();
    Release(prov);  // turned to face the camera: forward is (0, 0, -1)
    // This speed is at right angles to the facing, so x shows whether the old motion was stopped
    // and z shows the knock by itself.
    prov->Rigid()->SetVelocity({3, 0, 0});
    DamagerOf(prov)->OnHit(Make(DamageType::Death));
    harness->Step();
    const Engine::Vector3 v = prov->Rigid()->Velocity();
    EXPECT_NEAR(v.x, 0, 1e-3) << "the fall it was in is stopped first";
    // An impulse of 5 along the forward direction (0, 0, -1) changes the speed by 5 / mass, so a
    // mass of 1 would give -5.
    EXPECT_NEAR(v.z, -5 / prov->Rigid()->Mass(), 1e-3);
}

TEST_F(DamagerTest, TheRagdollStaysOffUntilDeathThenTakesOverAndTheAnimatorStopsThreeFramesLater) {
    Skinned();
    harness->Step();
    // Two is the pelvis and the head. The actor's own body and box must not be in these lists, or
    // they would be switched off along with the ragdoll.
    ASSERT_EQ(damager->RagdollRigids().size(), 2u);
    ASSERT_EQ(damager->RagdollColliders().size(), 2u);
    for (auto& rb : damager->RagdollRigids()) EXPECT_TRUE(rb->IsKinematic());
    for (auto& c : damager->RagdollColliders()) EXPECT_FALSE(c->Enabled());

    damager->OnHit(Make(DamageType::Death));
    // No step has run since the hit, so the bodies and colliders must switch over inside OnHit.
    for (auto& rb : damager->RagdollRigids()) EXPECT_FALSE(rb->IsKinematic());
    for (auto& c : damager->RagdollColliders()) EXPECT_TRUE(c->Enabled());
    EXPECT_EQ(head->Mass(), 1) << "only a head hit snaps the head";
    // Counting from the hit, the animator is still on after two frames and goes off in the third.
    harness->Step(2);
    EXPECT_TRUE(animator->Enabled());
    harness->Step();
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(DamagerTest, RagdollBonesMadeAfterTheDamagerStillTakeOverAtDeath) {
    Actor::Provider* prov = Hostage();
    Engine::SceneObject* root = Engine::SceneObject::Create("Root", prov->Object());
    root->AddComponent<Actor::JointSetter>()->SetJoint(Actor::JointName::Root);
    // The damager already exists and, unlike in Skinned(), is not replaced. Bones added from here
    // on can only take over if they are found later than its creation.
    auto* pelvisBone = root->AddComponent<Engine::RagdollBone>();
    auto* chestBone = Engine::SceneObject::Create("Chest", root)->AddComponent<Engine::RagdollBone>();
    harness->Step();
    EXPECT_FALSE(pelvisBone->IsSimulated());
    DamagerOf(prov)->OnHit(Make(DamageType::Death));
    EXPECT_TRUE(pelvisBone->IsSimulated());
    EXPECT_TRUE(chestBone->IsSimulated());
    EXPECT_TRUE(chestBone->BoneCollider()->Enabled());
}

TEST_F(DamagerTest, AHeadHitMakesTheHeadHeavyAndTwistsItBack) {
    Actor::Provider* prov = Skinned();
    harness->Step();
    damager->OnHit(Make(DamageType::Head));
    EXPECT_EQ(head->Mass(), 2);
    // A torque builds up spin over time, so the head needs a few frames before its angular
    // velocity is worth measuring.
    harness->StepSeconds(0.2);
    EXPECT_LT(head->AngularVelocity().x, -0.5f) << "a steady torque about -x";
    EXPECT_FALSE(prov->IsAlive());
}

TEST_F(DamagerTest, ABurningDeathTurnsTheSkinToTheBurntShaderForOneSecond) {
    Engine::SceneObject::Create("Resources")->AddComponent<Tessera::App::Manager::ResourceManager>();
    Actor::Provider* prov = Skinned();
    auto* skin = Engine::SceneObject::Create("Body", prov->Object())->AddComponent<Engine::SkinnedMeshRenderer>();
    // The skin is given a bare pointer, so the test has to own the material until it ends.
    auto material = std::make_unique<Engine::Material>();
    skin->SetSharedMaterials({material.get()});
    Engine::SceneObject* fire = Engine::SceneObject::Create("Fire");
    fire->GetTransform().SetPosition({1, 2, 3});
    harness->Step();

    HitParam hit = Make(DamageType::Death, BurnBit);
    hit.DamageTrans = &fire->GetTransform();
    damager->OnHit(hit);
    // This is read after the hit, when the skin must have a material of its own, separate from the
    // shared one checked below.
    Engine::Material* burnt = skin->GetMaterials()[0];
    EXPECT_EQ(burnt->ShaderName(), "burnt");
    EXPECT_EQ(burnt->GetFloat("_Glossiness"), 0);
    // The centre is the position of the hit's DamageTrans, (1, 2, 3), with 0 as the fourth
    // component.
    EXPECT_EQ(burnt->GetVector("_Center"), Engine::Vector4(1, 2, 3, 0));
    EXPECT_EQ(material->ShaderName(), "lit") << "the shared material is left alone";
    harness->StepSeconds(0.5);
    EXPECT_NEAR(burnt->GetFloat("_Timer"), 0.5f, 0.02f);
    harness->StepSeconds(1.0);
    const float end = burnt->GetFloat("_Timer");
    // 1.5 seconds have passed by now. The last frame may overshoot one second, so the end value is
    // only bounded from below and then must stay exactly the same.
    EXPECT_GE(end, 1.0f);
    harness->Step(10);
    EXPECT_EQ(burnt->GetFloat("_Timer"), end) << "the burn stops after its last frame";
}

}  // namespace
