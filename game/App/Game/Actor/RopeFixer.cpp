/*
 * Moves the hostage's rope knot through its life by reacting to the Provider's two state streams.
 * Connected may be called at any time to hang cut remnants on the knot and remember those that can
 * fade. The first Move while Fine releases the knot, and each of its loops then runs its own
 * per-frame spread that ends by fading itself and the remembered remnants. Death instead parents
 * the knot to the pelvis and joins the pelvis to the actor's body.
 */
#include "game/App/Game/Actor/RopeFixer.h"

#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/RigidBody.h"
#include "engine/React/Streams.h"
#include "game/App/Game/Actor/JointName.h"
#include "game/App/Game/Actor/JointSetter.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Rope/RopeRenderer.h"

namespace Tessera::App::Game::Actor {

TESSERA_REGISTER(RopeFixer, _Rope, _ConnectedRenderers);
TESSERA_CONTENT_NAME(RopeFixer, "App.Game.Actor.RopeFixer");

void RopeFixer::Start() {
    auto* provider = GetComponent<Provider>();
    if (!provider) return;
    Engine::Ref<RopeFixer> self = this;
    Engine::Ref<Provider> hub = provider;
    // The filter stands before First, so a Move that arrives while the actor is not Fine does not
    // use up the single release.
    provider->OnActionStatusObservable()
        .Where([hub](ActionStatus s) { return hub && s == ActionStatus::Move && hub->IsFine(); })
        .First()
        .Subscribe([self](ActionStatus) {
            if (self) self->Release();
        })
        .AddTo(Object());
    provider->OnStatusObservable()
        .Where([](Status s) { return s == Status::Dead; })
        .Subscribe([self](Status) {
            if (self) self->TieToPelvis();
        })
        .AddTo(Object());
}

void RopeFixer::Connected(Engine::HingeJoint* hinge) {
    if (!hinge) return;
    Engine::SceneObject* knot = _Rope.Get();
    Engine::RigidBody* body = knot ? knot->GetComponent<Engine::RigidBody>() : nullptr;
    if (body) {
        // Automatic anchoring is turned off first so that it cannot replace the anchor set next.
        // Zero is in the knot's own space, which puts the remnant at the knot's origin.
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetConnectedAnchor({0, 0, 0});
        hinge->SetConnectedBody(body);
    } else {
        // Without a knot the remnant hangs from the body where it was cut rather than from the world's origin.
        hinge->SetConnectedBody(GetComponent<Engine::RigidBody>());
    }
    if (auto* renderer = hinge->Object()->GetComponent<Rope::RopeRenderer>()) _ConnectedRenderers.emplace_back(renderer);
}

// Skips remnants destroyed since they were connected. The pointers are a snapshot for immediate
// use; keep Refs for anything longer.
std::vector<Rope::RopeRenderer*> RopeFixer::ConnectedRenderers() const {
    std::vector<Rope::RopeRenderer*> out;
    for (const auto& r : _ConnectedRenderers)
        if (r) out.push_back(r.Get());
    return out;
}

void RopeFixer::Release() {
    Engine::SceneObject* knot = _Rope.Get();
    if (!knot) return;
    // Detached first, keeping its world pose, so the knot no longer follows the walking actor once
    // physics takes it over.
    knot->SetParent(nullptr, true);
    if (auto* body = knot->GetComponent<Engine::RigidBody>()) body->SetIsKinematic(false);
    if (auto* collider = knot->GetComponent<Engine::Collider>()) collider->SetEnabled(true);
    for (Rope::RopeRenderer* renderer : knot->GetComponentsInChildren<Rope::RopeRenderer>(true)) Spread(renderer);
}

void RopeFixer::Spread(Rope::RopeRenderer* renderer) {
    const double released = Engine::Time::Now();
    Engine::Ref<RopeFixer> self = this;
    Engine::Ref<Rope::RopeRenderer> loop = renderer;
    // Shared because the filter and the handler each hold a copy of the pointer. The subscription
    // itself lasts as long as this object, and the flag is what silences it.
    auto done = std::make_shared<bool>(false);
    // The loops slacken as the knot falls away, then fade with every remnant that hung from it.
    Engine::EveryUpdate()
        .Where([done](long) { return !*done; })
        .Subscribe([self, loop, released, done](long) {
            if (!self || !loop) {
                *done = true;
                return;
            }
            // Read anew each frame, since the loop moves with the falling knot.
            const Engine::Vector3 centre = loop->GetTransform().Position();
            // At 0.5 units per second for 0.2 seconds, each child travels about 0.1 units
            // outwards; a 0.02 second frame moves it 0.01.
            const float step = Engine::Time::DeltaTime() * SpreadSpeed;
            Engine::SceneObject* object = loop->Object();
            for (std::size_t i = 0; i < object->ChildCount(); ++i) {
                Engine::Transform& child = object->Child(i)->GetTransform();
                const Engine::Vector3 away = child.Position() - centre;
                // A child sitting on the centre has no direction, and normalising a zero vector
                // would give NaN positions.
                if (glm::length(away) > 1e-6f) child.SetPosition(child.Position() + glm::normalize(away) * step);
            }
            loop->Apply();
            if (Engine::Time::Now() - released < SpreadSec) return;
            *done = true;
            loop->Dissapear(DissapearSec);
            // The list is read now rather than at release, so remnants connected during the spread
            // fade as well.
            for (Rope::RopeRenderer* connected : self->ConnectedRenderers()) connected->Dissapear(DissapearSec);
        })
        .AddTo(Object());
}

void RopeFixer::TieToPelvis() {
    Engine::SceneObject* pelvis = JointSetter::GetJoint(Object(), JointName::Pelvis);
    if (!pelvis) return;
    if (Engine::SceneObject* knot = _Rope.Get()) knot->SetParent(pelvis, true);
    auto* provider = GetComponent<Provider>();
    auto* fixed = pelvis->AddComponent<Engine::FixedJoint>();
    fixed->SetConnectedBody(provider ? provider->Rigid() : nullptr);
}

}  // namespace Tessera::App::Game::Actor
