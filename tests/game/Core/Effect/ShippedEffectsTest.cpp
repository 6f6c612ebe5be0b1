// The stage scene's effect manager with the shipped templates: each effect plays where it is asked to and
// goes back to its pool once its particles have died, as the stage's callers use them.
#include <gmock/gmock.h>

#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/ParticleSystem.h"
#include "game/App/Manager/EffectManager.h"
#include "game/Core/Effect/EffectPool.h"
#include "tests/game/Flow/FlowFixture.h"

using namespace Tessera;
using App::Manager::EffectManager;
using App::Manager::EffectType;

namespace {

class ShippedEffects : public FlowSupport::FlowTest {};

TEST_F(ShippedEffects, EachEffectOfTheStageScenePlaysAndComesBackToItsPool) {
    Boot();
    EffectManager* effects = EffectManager::Instance();
    ASSERT_NE(effects, nullptr) << "the stage scene holds an effect manager";
    ASSERT_EQ(effects->PoolCount(), static_cast<int>(EffectType::Max)) << "one pool per effect type";

    struct Case {
        EffectType type;
        const char* name;
        // Looping effects run until their caller stops them (the result panel stops the rain after 2 s).
        bool stopAfterTwoSeconds;
    };
    for (const Case& c : {Case{EffectType::Spray, "Spray", false}, Case{EffectType::GoalGround, "GoalGround", false},
                          Case{EffectType::DeadBlood, "DeadBlood", false}, Case{EffectType::Rain, "Rain", true}}) {
        SCOPED_TRACE(c.name);
        Core::Effect::EffectPool* pool = effects->Pool(static_cast<int>(c.type));
        const int idle = pool->Count();
        ASSERT_GE(idle, 1) << "preloaded with the scene";
        Engine::SceneObject* e = effects->Activate(c.type, {0.5f, -1, 0}, Engine::Quaternion(0, 0, 0, 0));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(pool->Count(), idle - 1);
        harness->Step(2);
        int live = 0;
        for (auto* ps : e->GetComponentsInChildren<Engine::ParticleSystem>()) live += ps->ParticleCount();
        EXPECT_GT(live, 0) << "it shows something as soon as it plays";
        if (c.stopAfterTwoSeconds) {
            harness->StepSeconds(2);
            EXPECT_TRUE(e->ActiveSelf()) << "it keeps going until stopped";
            e->GetComponentInChildren<Engine::ParticleSystem>()->Stop();
        }
        harness->StepSeconds(6);
        EXPECT_FALSE(e->ActiveSelf()) << "its particles died within a few seconds";
        EXPECT_EQ(e->Parent(), effects->Object());
        EXPECT_EQ(pool->Count(), idle);
    }
}

}  // namespace
