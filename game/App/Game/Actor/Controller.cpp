/*
 * Wires an actor's reactions to its own state. Awake subscribes to the provider's streams and the
 * game status, and the handlers write new states back into the same provider, which sets off
 * further handlers. A cut rope takes a caught actor to Fine and Air; Ground leads one frame later
 * to OnLanding, which ends in Move; Jump leads one frame later to Air. Without a Provider nothing
 * is subscribed, and rope notifications then have no effect.
 */
#include "game/App/Game/Actor/Controller.h"

#include <string>
#include <typeindex>

#include "engine/Assets/TypeBuilder.h"
#include "engine/Assets/TypeRegistry.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Trace.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/Collider.h"
#include "game/App/Game/Actor/GroundProbe.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Layer.h"
#include "game/App/Manager/GameController.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(Controller);
TESSERA_CONTENT_NAME(Controller, "App.Game.Actor.Controller");

namespace {

// The registered name of an enumerator, as content writes it.
template <class E>
std::string Name(E value) {
    // An enum type without registered names, or a value missing from them, falls through to its
    // decimal number below.
    if (const auto* names = Engine::TypeRegistry::Global().EnumNames(std::type_index(typeid(E))))
        for (const auto& [name, v] : *names)
            if (v == static_cast<long long>(value)) return name;
    return std::to_string(static_cast<int>(value));
}

void TraceActor(const Provider& prov) {
    Engine::Trace::Event("actor", {{"name", prov.Object()->Name()},
                                   {"status", Name(prov.GetStatus())},
                                   {"action", Name(prov.GetActionStatus())}});
}

}  // namespace

void Controller::Notification() {
    _StreamCutRope.OnNext(Engine::Unit{});
}

// A joint whose destruction has been requested may still be listed among the components, so it is
// counted as gone here. Otherwise a rope cut earlier in the frame would still seem to hold the
// actor.
bool Controller::HoldsFixedJoint(const Engine::SceneObject& object) {
    for (Engine::FixedJoint* j : object.GetComponents<Engine::FixedJoint>())
        if (!j->IsDestroyRequested()) return true;
    return false;
}

void Controller::Awake() {
    _Prov = GetComponent<Provider>();
    Provider* prov = _Prov.Get();
    if (!prov) return;
    Engine::SceneObject* self = Object();
    // The handlers capture these references rather than raw pointers and test them before use,
    // because a delayed handler can run after the component is gone.
    Engine::Ref<Provider> p = prov;
    Engine::Ref<Controller> me = this;

    // Traced first, so each change shows in the trace before whatever it sets off.
    prov->OnStatusObservable()
        .Skip(1)
        .Subscribe([p](Status) {
            if (p) TraceActor(*p);
        })
        .AddTo(self);
    prov->OnActionStatusObservable()
        .Skip(1)
        .Subscribe([p](ActionStatus) {
            if (p) TraceActor(*p);
        })
        .AddTo(self);

    // Play is the one game status that makes the actor playable; Mover's update skips an actor
    // that is not.
    if (Manager::GameController* gc = Manager::GameController::Instance())
        gc->OnStatusObservable()
            .Subscribe([p](Manager::GameStatus s) {
                if (p) p->SetIsPlayable(s == Manager::GameStatus::Play);
            })
            .AddTo(self);

    // The human starts out hanging: one frame after Init it becomes Caught. Its death also ends
    // the game, while the death of another actor changes no game status here.
    if (prov->IsHuman()) {
        prov->OnStatusObservable()
            .Where([](Status s) { return s == Status::Init; })
            .DelayFrame(1)
            .Subscribe([p](Status) {
                if (p) p->SetStatus(Status::Caught);
            })
            .AddTo(self);
        prov->OnStatusObservable()
            .Where([](Status s) { return s == Status::Dead; })
            .Subscribe([](Status) {
                if (auto* gc = Manager::GameController::Instance()) gc->SetStatus(Manager::GameStatus::GameOver);
            })
            .AddTo(self);
    }

    // Damager kills by setting vitality to 0, and this turns that into the Dead status its death
    // reactions wait for. Negative values count as dead too.
    prov->OnVitalityObservable()
        .Where([](int v) { return v <= 0; })
        .Subscribe([p](int) {
            if (p) p->SetStatus(Status::Dead);
        })
        .AddTo(self);

    if (prov->IsHuman())
        prov->OnActionStatusObservable()
            .Where([](ActionStatus s) { return s == ActionStatus::Caught; })
            .Subscribe([p](ActionStatus) {
                if (!p) return;
                if (Engine::RigidBody* rb = p->Rigid()) rb->SetFreezeRotation(true);
                p->GetTransform().SetEulerAngles({17, 180, 0});
            })
            .AddTo(self);

    // With two ropes tied, the first cut finds the other joint still live and is filtered out; the
    // second finds none and lets the actor fall. The tilt of the hanging pose and the spin are
    // cleared before the new states are announced, so their handlers see an upright body.
    _StreamCutRope.AsObservable()
        .Where([p](Engine::Unit) { return p && p->IsCaught() && !HoldsFixedJoint(*p->Object()); })
        .Subscribe([p](Engine::Unit) {
            p->GetTransform().SetEulerAngles({0, 180, 0});
            if (Engine::RigidBody* rb = p->Rigid()) rb->SetAngularVelocity(Engine::Vector3(0));
            p->SetStatus(Status::Fine);
            p->SetActionStatus(ActionStatus::Air);
        })
        .AddTo(self);

    prov->OnActionStatusObservable()
        .Where([](ActionStatus s) { return s == ActionStatus::Ground; })
        .DelayFrame(1)
        .Subscribe([me](ActionStatus) {
            if (me) me->OnLanding();
        })
        .AddTo(self);

    prov->OnActionStatusObservable()
        .Where([](ActionStatus s) { return s == ActionStatus::Jump; })
        .DelayFrame(1)
        .Subscribe([p](ActionStatus) {
            // A frame has passed since the jump began. If something else, such as a landing or a
            // jump pad, has changed the action status meanwhile, that newer state stands.
            if (!p || p->GetActionStatus() != ActionStatus::Jump) return;
            p->SetActionStatus(ActionStatus::Air);
            p->SetIsGrounded(false);
        })
        .AddTo(self);

    prov->OnActionStatusObservable()
        .Where([](ActionStatus s) { return s == ActionStatus::Air; })
        .Subscribe([p](ActionStatus) {
            // Adds to the constraints already set instead of replacing them, so other frozen axes
            // stay frozen.
            if (Engine::RigidBody* rb = p ? p->Rigid() : nullptr)
                rb->SetConstraints(rb->Constraints() | Engine::RigidbodyConstraints::FreezeRotationX);
        })
        .AddTo(self);
}

// Settles the body before it may walk: floor speed, default friction, rotation limits and leftover
// joint first, and Move last, because that status lets Mover start on its orders.
void Controller::OnLanding() {
    Provider* prov = _Prov.Get();
    if (!prov) return;
    Engine::RigidBody* rb = prov->Rigid();
    // Standing still on a moving platform is moving with it: a rider stopped dead would be dragged up to
    // the deck's speed by sliding friction, which tips a tall box over.
    if (rb)
        rb->SetVelocity(GroundProbe::FloorVelocity(*prov, Layer::Mask(Layer::Default), Collider::GroundLossDistance));
    if (Engine::BoxCollider* box = prov->Collider()) box->SetSharedMaterial(nullptr);
    if (rb) {
        using Engine::RigidbodyConstraints;
        // Clears the rotation freeze as a whole, then restores X alone, so the body can turn again
        // without pitching over. Position constraints are kept.
        rb->SetConstraints((rb->Constraints() & ~RigidbodyConstraints::FreezeRotation) |
                           RigidbodyConstraints::FreezeRotationX);
    }
    if (auto* joint = GetComponent<Engine::FixedJoint>()) Engine::Destroy(joint);
    prov->SetActionStatus(ActionStatus::Move);
}

}  // namespace Tessera::App::Game::Actor
