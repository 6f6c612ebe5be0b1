/*
 * Watches one trigger and publishes a HitData for each entering collider that has an IAction on
 * itself or a parent. Derived zones react by subscribing to that stream.
 */
#include "game/App/Game/Gimmick/ActionBase.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsStreams.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/IAction.h"
#include "game/App/Game/Actor/Provider.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(ActionBase, _Collider);
TESSERA_CONTENT_NAME(ActionBase, "App.Game.Gimmick.ActionBase");

ActionBase::ActionBase() = default;
// Defined here, where Provider and IAction are complete; the header only declares them.
ActionBase::~ActionBase() = default;

void ActionBase::Start() {
    // An assigned collider may sit on another object, so the trigger is watched there; otherwise
    // this object is the zone.
    Engine::SceneObject* zone = _Collider ? _Collider->Object() : Object();
    Engine::Ref<Engine::Collider> coll =
        _Collider ? _Collider.Get() : zone->GetComponentInChildren<Engine::Collider>(true);
    Engine::Ref<ActionBase> me = this;
    Engine::OnTriggerEnterAsObservable(zone)
        .Subscribe([me, coll](Engine::Collider* other) {
            if (!me || !other) return;
            // Each collider of an actor that enters is reported, so one actor can produce several
            // entries.
            Engine::Ref<Actor::IAction> act = other->GetComponentInParent<Actor::IAction>();
            if (!act) return;
            me->_HitStream.OnNext(HitData{other->GetComponentInParent<Actor::Provider>(), act, coll});
        })
        .AddTo(Object());
}

}  // namespace Tessera::App::Game::Gimmick
