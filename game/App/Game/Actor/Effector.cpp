/*
 * Subscribes once, in Start, to the events that call for an effect and hands each to the
 * EffectManager. The human alone listens for the completed stage, while every actor with a
 * Provider listens for its own death. The manager is looked up when the event comes, and without
 * one the effect is skipped.
 */
#include "game/App/Game/Actor/Effector.h"

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Manager/EffectManager.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Effector);
TESSERA_CONTENT_NAME(Effector, "App.Game.Actor.Effector");

using Manager::EffectManager;
using Manager::EffectType;

namespace {

// Where an effect goes. The default rotation is the identity, with w first, unlike the all-zero
// quaternion passed for the spray.
struct Placement {
    Engine::Vector3 position{0, 0, 0};
    Engine::Quaternion rotation{1, 0, 0, 0};
    Engine::Transform* parent = nullptr;
};

// At the blood marker (else the actor), turned by the actor's side of the field.
Placement Blood(const Provider& actor) {
    Engine::SceneObject* marker = JointSetter::GetJoint(actor.Object(), JointName::Blood);
    Engine::Transform& at = marker ? marker->GetTransform() : actor.GetTransform();
    Placement p;
    p.position = at.Position();
    // The human's blood starts half a unit higher, also when a marker was found.
    if (actor.IsHuman()) p.position += Engine::Math::Up * 0.5f;
    // An actor at x = 3 gets a half turn about the vertical; one at x = -2, or exactly 0, gets
    // none.
    p.rotation = actor.GetTransform().Position().x > 0 ? Engine::Math::Euler(0, 180, 0) : Engine::Math::Euler(0, 0, 0);
    p.parent = &at;
    return p;
}

}  // namespace

void Effector::Start() {
    Provider* prov = GetComponent<Provider>();
    if (!prov) return;
    Engine::Ref<Provider> p = prov;
    if (prov->IsHuman())
        if (auto* gc = Manager::GameController::Instance())
            gc->OnStatusObservable()
                .Where([](Manager::GameStatus s) { return s == Manager::GameStatus::Complete; })
                .Subscribe([](Manager::GameStatus) {
                    // The effect's own placement stands: no position, no turn, no parent.
                    if (auto* fx = EffectManager::Instance())
                        fx->Activate(EffectType::Spray, Engine::Vector3(0), Engine::Quaternion(0, 0, 0, 0), nullptr);
                })
                .AddTo(Object());
    prov->OnStatusObservable()
        .Where([](Status s) { return s == Status::Dead; })
        .Subscribe([p](Status) {
            auto* fx = EffectManager::Instance();
            if (!p || !fx) return;
            // Worked out at the moment of death, so it uses the marker of the skin worn then.
            const Placement at = Blood(*p);
            fx->Activate(EffectType::DeadBlood, at.position, at.rotation, at.parent);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Actor
