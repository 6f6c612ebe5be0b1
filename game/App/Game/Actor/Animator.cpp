/*
 * Turns the provider's state into animator parameters. Start finds the provider, binds the
 * parameters to its current skin's animator and subscribes to status changes and frame updates;
 * from then on the subscriptions do the work. They write through `_Param`, which Bind replaces
 * after a skin change, so they must reach it through the component and never keep a parameter of
 * their own. Humans also get a victory pose when the game completes.
 */
#include "game/App/Game/Actor/Animator.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Actor/HangingIdle.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Animator);
TESSERA_CONTENT_NAME(Animator, "App.Game.Actor.Animator");

Animator::Parameters::Parameters(Engine::Animator* anim)
    : Caught(anim, "Caught", 0),
      Release(anim, "Release"),
      Release2(anim, "Release2"),
      Grounded(anim, "Grounded", false),
      MoveSpeed(anim, "MoveSpeed", 0.0f),
      Dead(anim, "Dead", false),
      Complete(anim, "Complete"),
      Jump(anim, "Jump") {}

// Without a provider or an animator the parameters are still rebuilt, around a null animator, so
// none of them keeps pointing at the old skin.
void Animator::Bind() {
    Provider* prov = prov_.Get();
    Engine::Animator* anim = prov ? prov->Anim() : nullptr;
    // Hidden and shown again (a warp, the skin screen), the body resumes its pose instead of starting over.
    if (anim) anim->SetKeepStateOnDisable(true);
    _Param = Parameters(anim);
}

void Animator::Start() {
    Engine::SceneObject* self = Object();
    // The callbacks capture this reference instead of `this`, so they can test whether the
    // component still exists.
    Engine::Ref<Animator> me = this;
    prov_ = GetComponent<Provider>();
    Provider* prov = prov_.Get();
    if (!prov) return;

    Bind();

    // The new skin's animator is bound on the next frame the actor is visible, not while it is hidden.
    prov->OnChangedSkinObservable()
        .Subscribe([me](Engine::Unit) {
            if (me) me->isStale_ = true;
        })
        .AddTo(self);
    Engine::EveryUpdate()
        .Subscribe([me](long) {
            // The flag stays set while the actor is hidden, so several skin changes in that time
            // lead to one Bind.
            if (!me || !me->isStale_ || !me->Object()->ActiveInHierarchy()) return;
            me->isStale_ = false;
            me->Bind();
        })
        .AddTo(self);

    Engine::EveryUpdate()
        .Subscribe([me](long) {
            if (!me || !me->prov_ || !me->prov_->IsCaught()) return;
            HangingIdle::Step(me->idleTimer_, me->_Param.Caught, Engine::Time::DeltaTime());
        })
        .AddTo(self);

    auto action = prov->OnActionStatusObservable();
    // Builds a filter for one status that also needs a living component and a provider that is
    // fine at that moment. The subscribers behind it rely on this and use `me` without testing it
    // again.
    auto whileFine = [me](ActionStatus wanted) {
        return [me, wanted](ActionStatus s) { return s == wanted && me && me->prov_ && me->prov_->IsFine(); };
    };
    action.Where(whileFine(ActionStatus::Air))
        .Subscribe([me](ActionStatus) {
            // The release from hanging plays once per component; later falls only clear
            // `Grounded`.
            if (!me->isReleased_) {
                me->isReleased_ = true;
                me->_Param.Release.Set({});
                me->_Param.Release2.Set({});
            }
            me->_Param.Grounded.Set(false);
        })
        .AddTo(self);
    action.Where(whileFine(ActionStatus::Jump)).Subscribe([me](ActionStatus) { me->_Param.Jump.Set({}); }).AddTo(self);
    action.Where(whileFine(ActionStatus::Ground))
        .Subscribe([me](ActionStatus) {
            // Landing keeps the heading and drops the tilt: angles (30, 90, 10) become (0, 90, 0).
            // The spin is stopped as well, or it would tip the body over again.
            Engine::Transform& t = me->GetTransform();
            t.SetEulerAngles(Engine::Vector3(0, t.EulerAngles().y, 0));
            if (Engine::RigidBody* body = me->prov_->Rigid()) body->SetAngularVelocity(Engine::Vector3(0));
            me->_Param.Grounded.Set(true);
        })
        .AddTo(self);

    Engine::EveryUpdate()
        .Subscribe([me](long) {
            if (!me || !me->prov_ || !me->prov_->IsFine()) return;
            const ActionStatus s = me->prov_->GetActionStatus();
            // In other states the parameter keeps its last value, as nothing is written here.
            if (s == ActionStatus::Move || s == ActionStatus::Warp) me->_Param.MoveSpeed.Set(me->prov_->MoveSpeed());
        })
        .AddTo(self);

    prov->OnStatusObservable()
        .Where([](Status s) { return s == Status::Dead; })
        .Subscribe([me](Status) {
            if (me) me->_Param.Dead.Set(true);
        })
        .AddTo(self);

    auto* gc = Manager::GameController::Instance();
    // Must stay below the subscriptions above: it ends Start for non-humans, which need those but
    // have no victory pose.
    if (!gc || !prov->IsHuman()) return;
    gc->OnStatusObservable()
        .Where([](Manager::GameStatus s) { return s == Manager::GameStatus::Complete; })
        .Subscribe([me](Manager::GameStatus) {
            if (!me || !me->prov_) return;
            Provider* p = me->prov_.Get();
            me->GetTransform().SetEulerAngles(Engine::Vector3(0, 180, 0));
            // The provider's speed is cleared too, since the frame update above would otherwise
            // copy it back while the status is still Move.
            p->SetMoveSpeed(0);
            me->_Param.MoveSpeed.Set(0);
            me->_Param.Complete.Set({});
            if (Engine::RigidBody* body = p->Rigid()) {
                body->SetDetectionMode(Engine::CollisionDetectionMode::Discrete);
                // Kinematic, so gravity and contacts no longer push the body out of its pose.
                body->SetIsKinematic(true);
            }
        })
        .AddTo(self);
}

}  // namespace Tessera::App::Game::Actor
