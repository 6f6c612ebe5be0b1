// Effects handed out from their pools and taken back once their particles have died: reuse and restart,
// growth beyond the preload, effects lost with the object they were attached to, and the types outside.
#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Testing/Harness.h"
#include "game/App/Manager/EffectManager.h"
#include "game/Core/Effect/EffectBase.h"
#include "game/Core/Effect/EffectParticle.h"
#include "game/Core/Effect/EffectPool.h"

using namespace Tessera;
using App::Manager::EffectManager;
using App::Manager::EffectType;
using Core::Effect::EffectBase;
using Core::Effect::EffectParticle;
using Engine::ParticleSystem;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

// A manager whose pool list is set from code before its creation hook runs.
class Effects : public EffectManager {
public:
    // Has to be called while the manager's object is inactive; the pools are built from this list
    // when it is switched on.
    void Use(std::vector<PoolData> templates) { _Templates = std::move(templates); }
};

class EffectSystemTest : public ::testing::Test {
protected:
    // A short burst of five particles that live 0.3 s, played by the effect rather than on its own, or an
    // effect with no particle system at all.
    SceneObject* MakeTemplate(const char* name, bool withParticles = true) {
        SceneObject* root = SceneObject::Create(name);
        root->AddComponent<EffectParticle>();
        // The particle system goes on a child and the effect component on the root, so a test has
        // to look for the particles below the object it is given.
        if (withParticles) {
            auto* ps = SceneObject::Create("Sparks", root)->AddComponent<ParticleSystem>();
            ps->SetLooping(false);
            ps->SetPlayOnAwake(false);
            // The burst is the sole source of particles, as the rate is 0, and both ends of the
            // lifetime range are 0.3 s, so nothing is random. The 0.5 s the tests wait is
            // therefore enough for an effect to end.
            ps->SetDuration(0.1f);
            ps->SetRateOverTime(0);
            ParticleSystem::Burst burst;
            burst._Count = 5;
            ps->SetBursts({burst});
            ps->SetStartLifetime({0.3f, 0.3f});
        }
        return root;
    }

    // Each pair is a template and the number of copies to preload. The position in the list is the
    // effect's type number: the third entry is reached with Pool(2).
    Effects* MakeManager(std::vector<std::pair<SceneObject*, int>> pools) {
        SceneObject* o = SceneObject::Create("EffectManager");
        // Switched off first, because adding the component to an active object would run its
        // creation hook before Use has supplied the list.
        o->SetActive(false);
        auto* m = o->AddComponent<Effects>();
        std::vector<Effects::PoolData> data;
        for (auto& [t, n] : pools) {
            Effects::PoolData d;
            d.Template = t;
            d.Num = n;
            data.push_back(d);
        }
        m->Use(std::move(data));
        o->SetActive(true);
        return m;
    }
    static ParticleSystem* Sparks(SceneObject* effect) { return effect->GetComponentInChildren<ParticleSystem>(true); }

    Engine::Testing::Harness harness;
};

TEST_F(EffectSystemTest, EveryTypeIsPreloadedUnderTheManagerAndWaitsSwitchedOff) {
    // 1 + 1 + 2 copies give the four children checked below; the templates themselves are not
    // among them.
    Effects* m = MakeManager({{MakeTemplate("Spray"), 1}, {MakeTemplate("Goal"), 1}, {MakeTemplate("Blood"), 2}});
    EXPECT_EQ(EffectManager::Instance(), m);
    EXPECT_EQ(m->PoolCount(), 3);
    EXPECT_EQ(m->Pool(2)->Count(), 2);
    ASSERT_EQ(m->Object()->ChildCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(m->Object()->Child(i)->ActiveSelf());
}

TEST_F(EffectSystemTest, APooledEffectPlayedTwiceIsTheSameObjectAndStartsItsParticlesOver) {
    Effects* m = MakeManager({{MakeTemplate("Spray"), 1}});
    SceneObject* first = m->Activate(EffectType::Spray, {1, 2, 0}, Engine::Math::Euler(0, 180, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 0));
    // Count is the number of idle effects, so renting the one preloaded copy leaves 0.
    EXPECT_EQ(m->Pool(0)->Count(), 0);
    // The burst needs a frame to come out before it can be counted.
    harness.Step();
    EXPECT_EQ(Sparks(first)->ParticleCount(), 5);
    harness.StepSeconds(0.5);
    EXPECT_FALSE(first->ActiveSelf()) << "its particles died";
    EXPECT_EQ(first->Parent(), m->Object());
    EXPECT_EQ(m->Pool(0)->Count(), 1);

    SceneObject* again = m->Activate(EffectType::Spray, {-3, 0, 0}, Engine::Math::Identity);
    EXPECT_EQ(again, first) << "reused, not copied again";
    EXPECT_EQ(m->Object()->ChildCount(), 1u);
    EXPECT_EQ(again->GetTransform().Position(), Vector3(-3, 0, 0));
    harness.Step();
    // Five, not ten or none: the second run neither adds to the first nor stays finished.
    EXPECT_EQ(Sparks(again)->ParticleCount(), 5) << "the burst plays again from the start";
    EXPECT_TRUE(again->ActiveSelf());
    harness.StepSeconds(0.5);
    EXPECT_EQ(m->Pool(0)->Count(), 1);
}

TEST_F(EffectSystemTest, TwoAtOnceWithOnePreloadedGrowThePoolToTwoIdle) {
    // All three types are listed although one is used, since DeadBlood is the third type and needs
    // a pool at that position.
    Effects* m = MakeManager({{MakeTemplate("Spray"), 1}, {MakeTemplate("Goal"), 1}, {MakeTemplate("Blood"), 1}});
    SceneObject* a = m->Activate(EffectType::DeadBlood, {0, 0, 0}, Engine::Math::Identity);
    SceneObject* b = m->Activate(EffectType::DeadBlood, {1, 0, 0}, Engine::Math::Identity);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "the second is a new copy";
    harness.StepSeconds(0.5);
    // The preloaded copy and the one made on demand both come back, so the pool stays at its
    // larger size.
    EXPECT_EQ(m->Pool(2)->Count(), 2);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(m->Pool(0)->Count(), 1) << "other types untouched";
}

TEST_F(EffectSystemTest, AnEffectAttachedToADestroyedObjectIsLostAndAReplacementIsMadeLater) {
    Effects* m = MakeManager({{MakeTemplate("Blood"), 1}});
    SceneObject* arm = SceneObject::Create("Arm");
    arm->GetTransform().SetPosition({5, 0, 0});
    SceneObject* blood = m->Activate(0, {5, 1, 0}, Engine::Math::Identity, &arm->GetTransform());
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->Parent(), arm);
    EXPECT_EQ(blood->GetTransform().Position(), Vector3(5, 1, 0)) << "the world position is kept";
    // After the arm is destroyed the raw pointer must not be used; the Ref can still be asked
    // whether the effect exists.
    Engine::Ref<SceneObject> handle = blood;
    arm->GetTransform().SetPosition({6, 0, 0});
    EXPECT_EQ(blood->GetTransform().Position(), Vector3(6, 1, 0)) << "it moves with what it is attached to";
    Engine::Runtime::Require().Destroy(arm);
    harness.Step();
    EXPECT_FALSE(handle) << "destroyed with its parent";
    // Longer than the particles could have lived, so a late return to the pool would show up here.
    harness.StepSeconds(0.5);
    EXPECT_EQ(m->Pool(0)->Count(), 0) << "it never returns";

    // The pool is empty at this point, so the effect has to be a new copy; it joins the pool when
    // it ends, bringing the count to 1.
    SceneObject* next = m->Activate(0, {0, 0, 0}, Engine::Math::Identity);
    ASSERT_NE(next, nullptr);
    harness.StepSeconds(0.5);
    EXPECT_EQ(m->Pool(0)->Count(), 1);
}

TEST_F(EffectSystemTest, AnEffectAttachedToAMovingPartComesBackUnderTheManagerWhereItEnded) {
    Effects* m = MakeManager({{MakeTemplate("Blood"), 1}});
    SceneObject* arm = SceneObject::Create("Arm");
    SceneObject* blood = m->Activate(0, {0, 1, 0}, Engine::Math::Identity, &arm->GetTransform());
    ASSERT_NE(blood, nullptr);
    // The effect sat one unit above the arm, so moving the arm to (2, 0, 0) carries it to (2, 1,
    // 0), the place it must keep when it changes parent.
    arm->GetTransform().SetPosition({2, 0, 0});
    harness.StepSeconds(0.5);
    EXPECT_FALSE(blood->ActiveSelf());
    EXPECT_EQ(blood->Parent(), m->Object()) << "back under the manager, not left on the arm";
    EXPECT_EQ(blood->GetTransform().Position(), Vector3(2, 1, 0));
    EXPECT_EQ(arm->ChildCount(), 0u);
    EXPECT_EQ(m->Pool(0)->Count(), 1);
}

TEST_F(EffectSystemTest, ASystemSwitchedOffInsideTheEffectDoesNotHoldItOpen) {
    SceneObject* t = MakeTemplate("Spray");
    auto* idle = SceneObject::Create("Idle", t)->AddComponent<ParticleSystem>();
    // A looping system does not end by itself, so if the disabled one were counted the effect
    // would stay open for good.
    idle->SetLooping(true);
    idle->SetEnabled(false);
    Effects* m = MakeManager({{t, 1}});
    SceneObject* e = m->Activate(0, {0, 0, 0}, Engine::Math::Identity);
    ASSERT_NE(e, nullptr);
    harness.StepSeconds(0.5);
    EXPECT_FALSE(e->ActiveSelf());
    EXPECT_EQ(m->Pool(0)->Count(), 1);
}

TEST_F(EffectSystemTest, TypesOutsideThePoolsGiveNothing) {
    Effects* m = MakeManager({{MakeTemplate("Spray"), 1}, {MakeTemplate("Goal"), 1}, {MakeTemplate("Blood"), 1},
                              {MakeTemplate("Rain"), 1}});
    // With four pools the valid types are 0 to 3. Max and -1 lie on either side of that range and
    // must give null without taking anything from a pool.
    EXPECT_EQ(m->Activate(EffectType::Max, {0, 0, 0}, Engine::Math::Identity), nullptr);
    EXPECT_EQ(m->Activate(-1, {0, 0, 0}, Engine::Math::Identity), nullptr);
    for (int type = 0; type < 4; ++type) EXPECT_EQ(m->Pool(type)->Count(), 1) << "nothing rented";
}

TEST_F(EffectSystemTest, AnAllZeroRotationPlacesTheEffectUnturned) {
    Effects* m = MakeManager({{MakeTemplate("Spray"), 1}});
    // A quaternion of four zeros has no length and describes no rotation, so the effect is
    // expected to take the identity instead.
    SceneObject* e = m->Activate(0, {0, 0, 0}, Engine::Quaternion(0, 0, 0, 0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetTransform().Rotation(), Engine::Math::Identity);
}

TEST_F(EffectSystemTest, AnEffectWithoutParticlesEndsInItsFirstActiveFrame) {
    Effects* m = MakeManager({{MakeTemplate("Empty", false), 1}});
    SceneObject* e = m->Activate(0, {0, 0, 0}, Engine::Math::Identity);
    ASSERT_NE(e, nullptr);
    int finished = 0;
    auto* effect = e->GetComponent<EffectBase>();
    // The pool's own callback is kept and called from the counting one. Replacing it outright
    // would leave the effect out of the pool, and the last check would fail.
    auto back = effect->OnFinished();
    effect->SetOnFinished([&finished, back] {
        ++finished;
        back();
    });
    harness.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(e->ActiveSelf());
    // Further frames show that an effect already ended does not report its end again.
    harness.Step(3);
    EXPECT_EQ(finished, 1) << "once";
    EXPECT_EQ(m->Pool(0)->Count(), 1);
}

TEST_F(EffectSystemTest, DestroyingTheManagerDestroysTheIdleEffectsAndOnesStillPlayingJustStop) {
    Effects* m = MakeManager({{MakeTemplate("Spray"), 2}});
    SceneObject* holder = SceneObject::Create("Holder");
    // Attached to a holder of its own, so destroying the manager does not take this effect along
    // as a child.
    SceneObject* playing = m->Activate(0, {0, 0, 0}, Engine::Math::Identity, &holder->GetTransform());
    ASSERT_NE(playing, nullptr);
    // The playing effect now hangs under the holder, so the manager's remaining child is the idle
    // one; the comparison keeps the choice independent of that.
    Engine::Ref<SceneObject> idle = m->Object()->Child(0) == playing ? m->Object()->Child(1) : m->Object()->Child(0);
    Engine::Runtime::Require().Destroy(m->Object());
    harness.Step();
    EXPECT_FALSE(idle);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
    // The effect runs to its end after the manager is gone: it switches itself off and stays under
    // the holder.
    harness.StepSeconds(0.5);
    EXPECT_FALSE(playing->ActiveSelf()) << "it ends with no pool to go back to";
    EXPECT_EQ(playing->Parent(), holder);
}

}  // namespace
