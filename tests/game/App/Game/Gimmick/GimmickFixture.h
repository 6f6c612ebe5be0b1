// Stage pieces for gimmick tests: a game controller in play, actors whose damage and walking are small
// fakes, and trigger zones, on a headless runtime with one physics step per frame.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Actor/ActionData.h"
#include "game/App/Game/Actor/IAction.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Collision/HitParam.h"
#include "game/App/Game/Collision/IHit.h"
#include "game/App/Manager/EffectManager.h"
#include "game/App/Manager/GameController.h"

namespace GimmickTest {

namespace Actor = Tessera::App::Game::Actor;
namespace Collision = Tessera::App::Game::Collision;
using Tessera::App::Manager::GameController;
using Tessera::App::Manager::GameStatus;

// Keeps every record it is handed; a lethal one kills the actor above it, as the actors' damage does.
class HitRecorder : public Engine::Behaviour, public Collision::IHit {
public:
    void OnHit(const Collision::HitParam& param) override {
        hits.push_back(param);
        if (log) log->push_back("deliver");
        if (param.Type == Collision::DamageType::Contact || param.Type == Collision::DamageType::Burn) return;
        if (auto* actor = GetComponentInParent<Actor::Provider>()) {
            actor->_VitalityStream().SetValue(0);
            actor->SetStatus(Actor::Status::Dead);
        }
    }
    std::vector<Collision::HitParam> hits;
    std::vector<std::string>* log = nullptr;
};

// Takes move orders one at a time. With `startsOrders` it starts each order as it takes it, as the
// hostage's mover does; with `speed` > 0 it walks started orders to their targets and finishes them.
class FakeMover : public Engine::Behaviour, public Actor::IAction {
public:
    void SetAction(std::shared_ptr<Actor::ActionBase> data) override {
        auto order = std::dynamic_pointer_cast<Actor::ActionData>(data);
        if (!order) return;
        received.push_back(order);
        queue.push_back(order);
    }
    void Update() override {
        if (!current && !queue.empty()) {
            current = queue.front();
            queue.pop_front();
            if (startsOrders) current->OnStart();
        }
        if (!current || !current->IsStarted || speed <= 0) return;
        Engine::Transform& t = GetTransform();
        const Engine::Vector3 to = current->TargetPos - t.Position();
        const float step = speed * Engine::Time::DeltaTime();
        t.SetPosition(glm::length(to) <= step ? current->TargetPos : t.Position() + glm::normalize(to) * step);
        const Engine::Vector3 left = current->TargetPos - t.Position();
        if (glm::dot(left, left) < 0.02f) {
            auto done = current;
            current = nullptr;
            done->OnFinished();
        }
    }
    std::vector<std::shared_ptr<Actor::ActionData>> received;
    std::deque<std::shared_ptr<Actor::ActionData>> queue;
    std::shared_ptr<Actor::ActionData> current;
    bool startsOrders = true;
    float speed = 0;
};

// An effect manager whose pools are set from code before its creation step builds them.
class Effects : public Tessera::App::Manager::EffectManager {
public:
    void Use(std::vector<PoolData> templates) { _Templates = std::move(templates); }
};

struct ActorParts {
    Engine::SceneObject* root = nullptr;
    Actor::Provider* prov = nullptr;
    HitRecorder* hit = nullptr;
    FakeMover* mover = nullptr;
    Engine::RigidBody* body = nullptr;
};

class GimmickTestBase : public ::testing::Test {
protected:
    GimmickTestBase() : harness(OneStepPerFrame()) {}
    ~GimmickTestBase() override { GameController::SetTransition(GameController::TransitionType::Top); }

    static Engine::Testing::HarnessOptions OneStepPerFrame() {
        Engine::Testing::HarnessOptions o;
        o.frameTime = 0.02;
        return o;
    }

    // A controller whose first frame moves the status to Play.
    GameController* Play() {
        GameController::SetTransition(GameController::TransitionType::None);
        auto* gc = Engine::SceneObject::Create("GameController")->AddComponent<GameController>();
        harness.Step();
        return gc;
    }

    // A floating body with a small box, an actor hub of the given kind, a hit recorder and a fake mover.
    ActorParts MakeActor(const std::string& name, Actor::Identifier id, Engine::Vector3 position) {
        ActorParts a;
        a.root = Engine::SceneObject::Create(name);
        a.root->GetTransform().SetPosition(position);
        a.body = a.root->AddComponent<Engine::RigidBody>();
        a.body->SetUseGravity(false);
        a.root->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        a.prov = a.root->AddComponent<Actor::Provider>();
        a.prov->SetIdentifier(id);
        a.hit = a.root->AddComponent<HitRecorder>();
        a.mover = a.root->AddComponent<FakeMover>();
        return a;
    }

    // The shipped spray and goal ground bursts, one of each preloaded, at their effect type's index.
    Effects* MakeEffects() {
        Engine::SceneObject* o = Engine::SceneObject::Create("EffectManager");
        o->SetActive(false);
        auto* m = o->AddComponent<Effects>();
        std::vector<Effects::PoolData> pools(2);
        pools[0].Template = harness.GetRuntime().Assets().LoadTemplate("Templates/Effect/Spray");
        pools[1].Template = harness.GetRuntime().Assets().LoadTemplate("Templates/Effect/GoalGround");
        m->Use(std::move(pools));
        o->SetActive(true);
        return m;
    }

    // A static trigger box.
    Engine::SceneObject* MakeZone(const std::string& name, Engine::Vector3 position, Engine::Vector3 size) {
        Engine::SceneObject* zone = Engine::SceneObject::Create(name);
        zone->GetTransform().SetPosition(position);
        auto* box = zone->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return zone;
    }

    Engine::Testing::Harness harness;
};

}  // namespace GimmickTest
