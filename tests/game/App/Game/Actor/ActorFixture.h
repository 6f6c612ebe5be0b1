// A small stage built in code for the hostage's components: a game controller in Play, static boxes for
// ground, and a hostage (or another actor) assembled from the same components as its template.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Actor/Collider.h"
#include "game/App/Game/Actor/Controller.h"
#include "game/App/Game/Actor/Damager.h"
#include "game/App/Game/Actor/Jumper.h"
#include "game/App/Game/Actor/Mover.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Actor/Warper.h"
#include "game/App/Manager/GameController.h"

namespace ActorTest {

namespace Actor = Tessera::App::Game::Actor;
using Actor::ActionStatus;
using Actor::Status;
using Tessera::App::Manager::GameController;
using Tessera::App::Manager::GameStatus;

class ActorStage : public ::testing::Test {
protected:
    ActorStage() {
        GameController::SetTransition(GameController::TransitionType::None);
        harness = std::make_unique<Engine::Testing::Harness>();
        gc = Engine::SceneObject::Create("GameController")->AddComponent<GameController>();
        harness->Step();  // Init -> Play
    }
    ~ActorStage() override {
        harness.reset();
        GameController::SetTransition(GameController::TransitionType::Top);
    }

    // A static box whose top face is at `top`, centred on x.
    Engine::SceneObject* Ground(float top, float x = 0, float width = 6, float depth = 0.2f,
                                std::string name = "Ground") {
        Engine::SceneObject* g = Engine::SceneObject::Create(std::move(name));
        g->GetTransform().SetPosition({x, top - depth / 2, 0});
        g->AddComponent<Engine::BoxCollider>()->SetSize({width, depth, 2});
        return g;
    }

    // The hostage's body and components, in the template's order; its centre at `at` (feet 0.5 below).
    Actor::Provider* Hostage(Engine::Vector3 at = {0, 2, 0}, Actor::Identifier id = Actor::Identifier::Human) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Hostage");
        o->GetTransform().SetPosition(at);
        o->AddComponent<Engine::RigidBody>();
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 1, 0.4f});
        auto* prov = o->AddComponent<Actor::Provider>();
        prov->SetIdentifier(id);
        o->AddComponent<Actor::Controller>();
        o->AddComponent<Actor::Mover>();
        o->AddComponent<Actor::Jumper>();
        o->AddComponent<Actor::Warper>();
        o->AddComponent<Actor::Collider>();
        o->AddComponent<Actor::Damager>();
        return prov;
    }

    // Frees a caught hostage the way the last rope cut does.
    static void Release(Actor::Provider* prov) { prov->GetComponent<Actor::Controller>()->Notification(); }

    // Steps until `done` holds (at most `frames` frames); false if it never did.
    template <class F>
    bool StepUntil(F done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            harness->Step();
        }
        return done();
    }

    std::unique_ptr<Engine::Testing::Harness> harness;
    GameController* gc = nullptr;
};

}  // namespace ActorTest
