/*
 * Prepare holds the body still in the Gimmick state, Jump launches it, and Cancel lets it drop
 * instead. Controller carries the Jump state on to Air a frame later.
 */
#include "game/App/Game/Actor/Jumper.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/Provider.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Jumper);
TESSERA_CONTENT_NAME(Jumper, "App.Game.Actor.Jumper");

void Jumper::Awake() {
    prov_ = GetComponent<Provider>();
}

void Jumper::Prepare(std::optional<Engine::Vector3> position) {
    Provider* prov = prov_.Get();
    if (!prov) return;
    prov->SetActionStatus(ActionStatus::Gimmick);
    Engine::RigidBody* rb = prov->Rigid();
    if (!rb) return;
    rb->SetVelocity(Engine::Vector3(0));
    rb->SetAngularVelocity(Engine::Vector3(0));
    // Without a position the body is stopped where it is.
    if (position) rb->MovePosition(*position);
}

void Jumper::Jump(const Engine::Vector3& power) {
    Provider* prov = prov_.Get();
    if (!prov || !prov->IsFine()) return;
    if (Engine::RigidBody* rb = prov->Rigid()) {
        // Old motion is cleared so the launch depends on the power alone: a body falling at 8 and
        // launched up at 12 leaves at 12, not 4. VelocityChange ignores mass.
        rb->SetVelocity(Engine::Vector3(0));
        rb->SetAngularVelocity(Engine::Vector3(0));
        rb->AddForce(power, Engine::ForceMode::VelocityChange);
    }
    prov->SetActionStatus(ActionStatus::Jump);
}

void Jumper::Cancel() {
    Provider* prov = prov_.Get();
    // After a launch the state is no longer Gimmick, so a late cancel changes nothing.
    if (prov && prov->GetActionStatus() == ActionStatus::Gimmick) prov->SetActionStatus(ActionStatus::Air);
}

int Jumper::Attr() const {
    const Provider* prov = prov_.Get();
    return prov ? prov->BodySizeAttr() : 0;
}

}  // namespace Tessera::App::Game::Actor
