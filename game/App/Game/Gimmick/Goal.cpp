/*
 * Turns each reported hit into a Move order, hands it to the actor and then opens the door. The
 * order is shared: the actor carries it out, while the door holds it weakly and calls Started on
 * it once its opening has played through. The order's finish callback leads back here and
 * completes the stage.
 */
#include "game/App/Game/Gimmick/Goal.h"

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorStateObserver.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "game/App/Game/Actor/ActionData.h"
#include "game/App/Game/Actor/IAction.h"
#include "game/App/Manager/EffectManager.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER_DERIVED(Goal, ActionBase, _Target, _AnimDoor);
TESSERA_CONTENT_NAME(Goal, "App.Game.Gimmick.Goal");

void Goal::Start() {
    ActionBase::Start();
    // Disabled, the door keeps its closed pose and its state until someone walks in.
    if (_AnimDoor) _AnimDoor->SetEnabled(false);
    Engine::Ref<Goal> me = this;
    OnHitObservable()
        .Subscribe([me](const HitData& hit) {
            if (!me) return;
            auto order = std::make_shared<Actor::ActionData>();
            order->ActionType = Actor::ActionType::Move;
            order->TargetPos = me->_Target ? me->_Target->Position() : me->GetTransform().Position();
            // The reference is tested when the order finishes, since the goal may be gone by then.
            order->OnFinished = [me] {
                if (me) me->Complete();
            };
            if (hit.Act) hit.Act->SetAction(order);
            me->OpenDoor(order);
        })
        .AddTo(Object());
}

void Goal::OpenDoor(const std::shared_ptr<Actor::ActionData>& order) {
    Engine::Animator* door = _AnimDoor.Get();
    // Without a door nothing here calls Started, so the order depends on its receiver to start it.
    if (!door) return;
    door->SetEnabled(true);
    Engine::SceneObject* doorObject = door->Object();
    auto* observer = doorObject->GetComponent<Engine::AnimatorStateObserver>();
    // Added for the first actor and found again for later ones, each of which adds its own
    // subscription.
    if (!observer) observer = doorObject->AddComponent<Engine::AnimatorStateObserver>();
    // Held weakly so that waiting for the door does not keep a dropped order alive.
    std::weak_ptr<Actor::ActionData> weak = order;
    // A receiver that does not start its orders itself gets this one started once the door stands open.
    observer->OnStateUpdateAsObservable()
        .Where([](const Engine::AnimatorStateObserver::StateEvent& e) {
            return e.info.IsName("Open") && e.info.normalizedTime >= 1;
        })
        .First()
        .Subscribe([weak](const Engine::AnimatorStateObserver::StateEvent&) {
            if (auto o = weak.lock()) o->Started();
        })
        .AddTo(Object());
}

void Goal::Complete() {
    if (auto* gc = Manager::GameController::Instance()) gc->SetStatus(Manager::GameStatus::Complete);
    // Several actors may arrive; each sets the status, but the ground effect is activated once.
    if (isEffected_) return;
    isEffected_ = true;
    if (auto* effects = Manager::EffectManager::Instance())
        effects->Activate(Manager::EffectType::GoalGround, GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace Tessera::App::Game::Gimmick
