/*
 * Holds an actor in the caught state and drives its hanging idle animation. Start fixes the pose,
 * sets the status and binds the animator parameter; a per-frame step then advances the idle timer
 * while the actor stays Caught. Each skin change binds the parameter again, because the new skin
 * has its own animator.
 */
#include "game/App/Game/Actor/SkinController.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Actor/Provider.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(SkinController);
TESSERA_CONTENT_NAME(SkinController, "App.Game.Actor.SkinController");

void SkinController::Bind() {
    Provider* prov = prov_.Get();
    // Building the parameter also writes 0 to the animator. The idle timer is left alone, so a
    // skin change does not restart it.
    caught_ = Parameter<int>(prov ? prov->Anim() : nullptr, "Caught", 0);
}

void SkinController::Start() {
    Engine::SceneObject* self = Object();
    Engine::Ref<SkinController> me = this;
    prov_ = GetComponent<Provider>();
    Provider* prov = prov_.Get();
    if (!prov) return;

    if (Engine::RigidBody* body = prov->Rigid()) body->SetFreezeRotation(true);
    GetTransform().SetEulerAngles(Engine::Vector3(17, 180, 0));
    prov->SetStatus(Status::Caught);
    Bind();
    prov->OnChangedSkinObservable()
        .Subscribe([me](Engine::Unit) {
            if (me) me->Bind();
        })
        .AddTo(self);
    Engine::EveryUpdate()
        .Subscribe([me](long) {
            if (me && me->prov_ && me->prov_->IsCaught())
                HangingIdle::Step(me->idleTimer_, me->caught_, Engine::Time::DeltaTime());
        })
        .AddTo(self);
}

}  // namespace Tessera::App::Game::Actor
