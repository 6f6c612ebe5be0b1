// A stage in miniature: a save manager, a game controller in `Play`, and the shipped hostage template,
// whose hub the tests move the way the hostage's controller would.
#pragma once

#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Testing/Harness.h"
#include "game/App/Game/Actor/Animator.h"
#include "game/App/Game/Actor/Controller.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Manager/GameController.h"
#include "game/App/Manager/SaveManager.h"

namespace ActorTest {

using namespace Tessera::App::Game::Actor;
using Tessera::App::Manager::GameController;
using Tessera::App::Manager::GameStatus;
using Tessera::App::Manager::SaveManager;

class HostageFixture : public ::testing::Test {
protected:
    HostageFixture() {
        save = Engine::SceneObject::Create("Save")->AddComponent<SaveManager>();
        GameController::SetTransition(GameController::TransitionType::None);
        gc = Engine::SceneObject::Create("GameController")->AddComponent<GameController>();
    }
    ~HostageFixture() override { GameController::SetTransition(GameController::TransitionType::Top); }

    // The hostage as a layout places it, after its first frame (the controller is then in `Play`).
    Provider* Spawn(int equipNo = 0) {
        save->Game().AvatarSkin.EquipNo = equipNo;
        Engine::SceneObject* proto = harness.GetRuntime().Assets().LoadTemplate("Templates/Actor/Human");
        hostage = Engine::Instantiate(proto);
        harness.Step();
        return hostage->GetComponent<Provider>();
    }
    Provider* Prov() const { return hostage->GetComponent<Provider>(); }
    Animator* Anim() const { return hostage->GetComponent<Animator>(); }
    Engine::SceneObject* Skin() const { return JointSetter::GetJoint(hostage.Get(), JointName::Root); }
    Engine::Animator* SkinAnimator() const { return Skin()->GetComponent<Engine::Animator>(); }
    // Held from the frame after it appears; the cut of its last rope frees it (free, then in the air).
    void Hold() {
        while (!Prov()->IsCaught()) harness.Step();
    }
    void Release() {
        Hold();
        hostage->GetComponent<Controller>()->Notification();
    }
    // A floor whose top is at `top`.
    void Floor(float top) {
        Engine::SceneObject* floor = Engine::SceneObject::Create("Floor");
        floor->GetTransform().SetPosition(Engine::Vector3(0, top - 0.5f, 0));
        floor->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(20, 1, 4));
    }

    Engine::Testing::Harness harness;
    SaveManager* save = nullptr;
    GameController* gc = nullptr;
    Engine::Ref<Engine::SceneObject> hostage;
};

}  // namespace ActorTest
