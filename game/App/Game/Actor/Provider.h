// The hub of one actor: its identity, its vitality and states as reactive values, shared flags, and its
// body, collider and animator. The actor's other components talk through it, never to each other.
#pragma once

#include <utility>
#include <vector>

#include "engine/Assets/Reflect.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/React/Observable.h"
#include "engine/React/ReactiveValue.h"
#include "engine/React/Subject.h"
#include "engine/React/Unit.h"
#include "game/App/Game/Actor/ActionStatus.h"
#include "game/App/Game/Actor/Identifier.h"
#include "game/App/Game/Actor/Status.h"

namespace Engine {
class Animator;
class BoxCollider;
class Collider;
class RigidBody;
}  // namespace Engine

namespace Tessera::App::Game::Actor {

class SkinChanger;

class Provider : public Engine::Behaviour {
    TESSERA_TYPE(Provider);

public:
    static constexpr int DefaultVitality = 1;

    void Awake() override;

    // Null until Awake has run, and afterwards too if the actor has no such component, so callers
    // check it.
    Engine::RigidBody* Rigid() const { return rigid_.Get(); }
    void SetRigid(Engine::RigidBody* v);
    Engine::BoxCollider* Collider() const { return collider_.Get(); }
    void SetCollider(Engine::BoxCollider* v);
    // Changes with the skin: Provider replaces it on each skin event. Code that keeps something
    // built from this animator must rebuild it then, as SkinController does with its parameter.
    Engine::Animator* Anim() const { return anim_.Get(); }
    void SetAnim(Engine::Animator* v);

    bool IsPlayable() const { return isPlayable_; }
    void SetIsPlayable(bool v) { isPlayable_ = v; }
    float MoveSpeed() const { return moveSpeed_; }
    void SetMoveSpeed(float v) { moveSpeed_ = v; }
    // Hands out the live list, so edits through the reference change the shared state. The setter
    // replaces the whole contents, which invalidates iterators held into it.
    std::vector<Engine::Ref<Engine::Collider>>& ContactTriggerColliders() { return contactTriggerColliders_; }
    void SetContactTriggerColliders(std::vector<Engine::Ref<Engine::Collider>> v) {
        contactTriggerColliders_ = std::move(v);
    }
    bool IsGrounded() const { return isGrounded_; }
    void SetIsGrounded(bool v) { isGrounded_ = v; }
    // A plain flag, like its neighbours: setting it notifies nobody, so readers have to poll it.
    bool IsDontChangeAction() const { return isDontChangeAction_; }
    void SetIsDontChangeAction(bool v) { isDontChangeAction_ = v; }
    bool IsStopMove() const { return isStopMove_; }
    void SetIsStopMove(bool v) { isStopMove_ = v; }

    Actor::Identifier Identifier() const { return _Identifier; }
    void SetIdentifier(Actor::Identifier v) { _Identifier = v; }
    bool IsHuman() const { return _Identifier == Actor::Identifier::Human; }

    // Vitality has no setter of its own: the damage components set the value to 0.
    Engine::ReactiveValue<int>& _VitalityStream() { return vitality_; }
    Engine::Observable<int> OnVitalityObservable() const { return vitality_.AsObservable(); }
    Engine::Observable<Status> OnStatusObservable() const { return _StatusStream.AsObservable(); }
    Engine::Observable<ActionStatus> OnActionStatusObservable() const { return _ActionStatusStream.AsObservable(); }
    Status GetStatus() const { return _StatusStream.Value(); }
    ActionStatus GetActionStatus() const { return _ActionStatusStream.Value(); }
    // Order matters between the two setters, because subscribers to one stream read the other's
    // current value. RagdollSetter compares the action status when Dead arrives, so set the action
    // before Dead; RopeFixer lets go on Move if the actor is already Fine, so set Fine before
    // Move.
    void SetStatus(Status s) { _StatusStream.SetValue(s); }
    void SetActionStatus(ActionStatus s) { _ActionStatusStream.SetValue(s); }

    bool IsCaught() const { return GetStatus() == Status::Caught; }
    bool IsFine() const { return GetStatus() == Status::Fine; }
    // False for both Init and Dead, so an actor whose status has not been set yet takes no part in
    // collisions.
    bool IsValidCollision() const { return IsCaught() || IsFine(); }
    // Init counts as alive here, although IsValidCollision rejects it.
    bool IsAlive() const { return GetStatus() != Status::Dead; }

    // One event per skin change; never emits without a skin changer.
    Engine::Observable<Engine::Unit> OnChangedSkinObservable() const;
    // The body-size attribute mask of this kind of actor (0 for an unknown kind).
    int BodySizeAttr() const;

protected:
    // The one field registered for reflection. While it is Invalid, BodySizeAttr returns 0 and
    // IsHuman is false.
    Actor::Identifier _Identifier = Actor::Identifier::Invalid;

private:
    Engine::Ref<Engine::RigidBody> rigid_;
    Engine::Ref<Engine::BoxCollider> collider_;
    Engine::Ref<Engine::Animator> anim_;
    bool isPlayable_ = false;
    float moveSpeed_ = 0;
    std::vector<Engine::Ref<Engine::Collider>> contactTriggerColliders_;
    Engine::ReactiveValue<int> vitality_{DefaultVitality};
    Engine::ReactiveValue<Status> _StatusStream{Status::Init};
    // Independent of the status despite the shared name: a new actor has the action Caught while
    // its status is Init, so IsCaught() is still false.
    Engine::ReactiveValue<ActionStatus> _ActionStatusStream{ActionStatus::Caught};
    bool isGrounded_ = false;
    bool isDontChangeAction_ = false;
    bool isStopMove_ = false;
    Engine::Ref<SkinChanger> _SkinChanger;
    // Receives no events; it gives OnChangedSkinObservable something to return when _SkinChanger
    // is null.
    Engine::Subject<Engine::Unit> _DummyStream;
};

}  // namespace Tessera::App::Game::Actor
