/*
 * Each reported hit makes a fresh order for the actor that caused it, aimed at the target's
 * position as read at that moment. The range switch picks the kind of order.
 */
#include "game/App/Game/Gimmick/Move.h"

#include <memory>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "game/App/Game/Actor/ActionData.h"
#include "game/App/Game/Actor/IAction.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER_DERIVED(Move, ActionBase, _IsRange, _Target);
TESSERA_CONTENT_NAME(Move, "App.Game.Gimmick.Move");

void Move::Start() {
    ActionBase::Start();
    Engine::Ref<Move> me = this;
    OnHitObservable()
        .Subscribe([me](const HitData& hit) {
            // A hit without an actor, or a zone without a target, gives no order.
            if (!me || !me->_Target || !hit.Act) return;
            auto order = std::make_shared<Actor::ActionData>();
            order->ActionType = me->_IsRange ? Actor::ActionType::MoveRange : Actor::ActionType::Move;
            order->TargetPos = me->_Target->Position();
            order->Collider = hit.Coll;
            hit.Act->SetAction(order);
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Gimmick
