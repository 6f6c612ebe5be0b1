/*
 * Runs a warp as a chain in which each stage starts from the completion of the one before. Start
 * orders a walk to EnterS through the actor's IAction; once that finishes, Enter sets the Warp
 * status, turns the actor while settling it on EnterS, slides it to EnterE, places it at ExitS and
 * slides it to ExitE. Physics and the box collider are off during both slides, and the last stage
 * restores them along with the Move status.
 */
#include "game/App/Game/Actor/Warper.h"

#include <memory>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Tween/Tweens.h"
#include "game/App/Game/Actor/ActionData.h"
#include "game/App/Game/Actor/IAction.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Actor/WarpParam.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Warper);
TESSERA_CONTENT_NAME(Warper, "App.Game.Actor.Warper");

void Warper::Start(const WarpParam& param) {
    IAction* action = GetComponent<IAction>();
    if (!action) return;
    auto order = std::make_shared<ActionData>();
    order->ActionType = ActionType::MoveRange;
    order->TargetPos = param.EnterS;
    order->Collider = param.Collider;
    // The order may finish after this component is gone, so the callback holds a Ref and tests it,
    // and copies param because the reference ends with this call.
    Engine::Ref<Warper> me = this;
    order->OnFinished = [me, param] {
        if (me) me->Enter(param);
    };
    action->SetAction(std::move(order));
}

void Warper::Enter(const WarpParam& param) {
    Provider* prov = GetComponent<Provider>();
    if (!prov) return;
    Engine::Ref<Provider> p = prov;
    prov->SetMoveSpeed(0);
    prov->SetActionStatus(ActionStatus::Warp);
    Engine::Transform& t = GetTransform();
    Engine::Tweens::Rotate(t, Engine::Vector3(0, 180, 0), 0.5f).SetEase(Engine::Ease::Linear);
    Engine::Tweens::Move(t, param.EnterS, 0.5f).SetEase(Engine::Ease::Linear).OnComplete([p, param] {
        if (!p) return;
        // From here only the tweens should place the actor; a dynamic body would also answer to
        // gravity and contacts on the way.
        if (Engine::RigidBody* rb = p->Rigid()) rb->SetIsKinematic(true);
        if (Engine::BoxCollider* box = p->Collider()) box->SetEnabled(false);
        Engine::Tweens::Move(p->GetTransform(), param.EnterE, 1).SetEase(Engine::Ease::Linear).OnComplete([p, param] {
            if (!p) return;
            // The gap between EnterE and ExitS is crossed in one step, with no travel between.
            p->GetTransform().SetPosition(param.ExitS);
            Engine::Tweens::Move(p->GetTransform(), param.ExitE, 1).SetEase(Engine::Ease::Linear).OnComplete([p] {
                if (!p) return;
                if (Engine::RigidBody* rb = p->Rigid()) {
                    rb->SetIsKinematic(false);
                    // The push along the exit leaves a kinematic speed behind; the walker steps out at rest.
                    rb->SetVelocity(Engine::Vector3(0));
                    rb->SetAngularVelocity(Engine::Vector3(0));
                }
                if (Engine::BoxCollider* box = p->Collider()) box->SetEnabled(true);
                p->SetActionStatus(ActionStatus::Move);
            });
        });
    });
}

}  // namespace Tessera::App::Game::Actor
