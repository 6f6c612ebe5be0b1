// The actor's effects from the stage's pools: blood where it dies, turned by its side of the field, and
// the victory spray of the hostage.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ActorFixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "game/App/Game/Actor/Effector.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Manager/EffectManager.h"
#include "game/Core/Effect/EffectBase.h"

using namespace ActorTest;
using Tessera::App::Manager::EffectManager;

namespace {

// A manager whose pools are the shipped effect templates, one of each.
class Effects : public EffectManager {
public:
    // Call this while the manager's object is inactive, so the templates are in place before it
    // starts.
    void Use(std::vector<PoolData> templates) { _Templates = std::move(templates); }
};

class EffectorTest : public ActorStage {
protected:
    EffectorTest() {
        Engine::SceneObject* o = Engine::SceneObject::Create("EffectManager");
        // Adding the component to an inactive object holds back its start-up. Activating the
        // object only after Use() lets the manager begin with all four templates.
        o->SetActive(false);
        auto* m = o->AddComponent<Effects>();
        std::vector<Effects::PoolData> pools;
        for (const char* name : {"Spray", "GoalGround", "DeadBlood", "Rain"}) {
            Effects::PoolData d;
            d.Template = harness->GetRuntime().Assets().LoadTemplate(std::string("Templates/Effect/") + name);
            pools.push_back(d);
        }
        m->Use(std::move(pools));
        o->SetActive(true);
        manager = o;
    }
    // The method shares its name with the namespace. Actor:: still finds the namespace, since
    // lookup before :: ignores functions.
    Actor::Provider* Actor(Engine::Vector3 at, Actor::Identifier id) {
        Actor::Provider* prov = Hostage(at, id);
        prov->Object()->AddComponent<Actor::Effector>();
        // Without gravity the actor stays where it was placed, so the effect positions can be
        // compared with fixed numbers.
        prov->Rigid()->SetUseGravity(false);
        return prov;
    }
    // Playing effects (rented from their pools) directly below `parent`.
    static std::vector<Engine::SceneObject*> Playing(Engine::SceneObject* parent) {
        // Inactive children are skipped, as are active ones without an EffectBase, such as bones.
        // Deeper levels are not searched.
        std::vector<Engine::SceneObject*> out;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->ActiveSelf() && parent->Child(i)->GetComponent<Tessera::Core::Effect::EffectBase>())
                out.push_back(parent->Child(i));
        return out;
    }
    Engine::SceneObject* manager = nullptr;
};

// The yaw is in degrees about y, and the raise is the height above the actor's own position.
struct BloodCase {
    const char* name;
    float x;
    Actor::Identifier id;
    float yaw;
    float raise;
};

class Blood : public EffectorTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(Blood, SpillsAtTheDeadActorTurnedByItsSideOfTheField) {
    const BloodCase& c = GetParam();
    Actor::Provider* prov = Actor({c.x, 1, 0}, c.id);
    harness->Step();
    prov->_VitalityStream().SetValue(0);
    auto blood = Playing(prov->Object());
    ASSERT_EQ(blood.size(), 1u);
    const Engine::Transform& t = blood[0]->GetTransform();
    EXPECT_NEAR(t.Position().x, c.x, 1e-4);
    EXPECT_NEAR(t.Position().y, 1 + c.raise, 1e-4);
    // Comparing the angle between the rotations avoids false differences, because several sets of
    // Euler angles can describe one rotation.
    EXPECT_NEAR(Engine::Math::Angle(t.Rotation(), Engine::Math::Euler(0, c.yaw, 0)), 0, 1e-2);
}

// Only a positive x turns the blood by 180 degrees; the middle, x = 0, counts as the left side.
// With the actor at height 1, the hostage's blood appears at 1.5 and the gangster's at 1.
INSTANTIATE_TEST_SUITE_P(Table, Blood,
                         ::testing::Values(BloodCase{"hostageRight", 1, Actor::Identifier::Human, 180, 0.5f},
                                           BloodCase{"hostageLeft", -1, Actor::Identifier::Human, 0, 0.5f},
                                           BloodCase{"hostageAtTheMiddle", 0, Actor::Identifier::Human, 0, 0.5f},
                                           BloodCase{"gangsterRight", 1, Actor::Identifier::Mafia, 180, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectorTest, BloodSpillsFromTheMarkedBoneWhenThereIsOne) {
    Actor::Provider* prov = Actor({-1, 1, 0}, Actor::Identifier::Mafia);
    Engine::SceneObject* neck = Engine::SceneObject::Create("Neck", prov->Object());
    neck->GetTransform().SetLocalPosition({0, 0.3f, 0});
    neck->AddComponent<Actor::JointSetter>()->SetJoint(Actor::JointName::Blood);
    harness->Step();
    prov->_VitalityStream().SetValue(0);
    // The blood must hang below the marked bone, not directly below the actor. Its height is the
    // actor's 1 plus the bone's 0.3.
    ASSERT_EQ(Playing(neck).size(), 1u);
    EXPECT_NEAR(Playing(neck)[0]->GetTransform().Position().y, 1.3f, 1e-4);
}

TEST_F(EffectorTest, TheHostageSpraysWhenTheStageIsComplete) {
    Actor::Provider* hostage = Actor({1, 1, 0}, Actor::Identifier::Human);
    // A second actor is needed to show that only the hostage answers the completed stage.
    Actor({-1, 1, 0}, Actor::Identifier::Mafia);
    harness->Step();
    // Idle pooled effects are inactive, so nothing counts as playing yet.
    EXPECT_TRUE(Playing(manager).empty());
    gc->SetStatus(GameStatus::Complete);
    auto playing = Playing(manager);
    ASSERT_EQ(playing.size(), 1u) << "the hostage's alone";
    EXPECT_NE(playing[0]->Name().find("Spray"), std::string::npos) << playing[0]->Name();
    // The spray sits at the world origin below the manager, although the hostage stands at (1, 1,
    // 0).
    EXPECT_EQ(playing[0]->GetTransform().Position(), Engine::Vector3(0));
    EXPECT_TRUE(Playing(hostage->Object()).empty());
}

}  // namespace
