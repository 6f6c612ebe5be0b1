/*
 * Holds each accepted body while the mesh squashes, then launches it from the squash's completion
 * and lets the mesh spring back. _Jumpers lists the bodies still waiting, and isAnimating_ covers
 * both the squash and the spring-back. A new arrival cuts a running animation short, and a
 * breaking hit empties the list so that nothing waiting is launched.
 */
#include "game/App/Game/Collision/Jumper.h"

#include <algorithm>

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsStreams.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Tween/Tweens.h"
#include "game/App/Game/Actor/IJumper.h"
#include "game/App/Game/Collision/AttrUtil.h"
#include "game/App/Game/Collision/HitParam.h"

namespace Tessera::App::Game::Collision {

TESSERA_REGISTER(Jumper, _Power, _WayDatas, _Mesh, _Root, _Break, _TargetAttrs, _ResistanceAttrs);
TESSERA_CONTENT_NAME(Jumper, "App.Game.Collision.Jumper");
TESSERA_REGISTER(Jumper::WayData, Dir, Power);

void Jumper::Start() {
    Engine::RigidBody* rb = GetComponentInChildren<Engine::RigidBody>();
    if (!rb) return;
    // Low, so a pad that is knocked about rights itself.
    rb->SetCenterOfMass({0, -0.5f, 0});
    Engine::Ref<Jumper> me = this;
    Engine::OnTriggerEnterAsObservable(rb->Object())
        .Subscribe([me](Engine::Collider* other) {
            if (me && other) me->OnEnter(*other);
        })
        .AddTo(Object());
}

bool Jumper::IsHolding(const Actor::IJumper* jumper) const {
    return std::any_of(_Jumpers.begin(), _Jumpers.end(), [jumper](const auto& j) { return j.Get() == jumper; });
}

// The first way whose Dir has a dot product above 0.5 with forward wins, so list order matters
// where ways overlap. For unit vectors that means within 60 degrees: forward (1, 0, 0) gives 1
// against Dir (1, 0, 0) and matches, but 0 against (0, 1, 0). With no match _Power is used.
Engine::Vector3 Jumper::PowerFor(const Engine::Vector3& forward) const {
    for (const WayData& way : _WayDatas)
        if (glm::dot(way.Dir, forward) > 0.5f) return way.Power;
    return _Power;
}

void Jumper::OnEnter(Engine::Collider& other) {
    Actor::IJumper* jumper = other.GetComponent<Actor::IJumper>();
    // A body already held is refused, so its second trigger entry cannot queue a second launch. An
    // empty _TargetAttrs makes mask 0, which accepts no body.
    if (!jumper || !AttrUtil::Check(jumper->Attr(), AttrUtil::Get(_TargetAttrs)) || IsHolding(jumper)) return;

    Engine::SceneObject* mesh = _Mesh.Get();
    if (isAnimating_) {
        // The body caught earlier goes up at once; the spring-back is skipped.
        isAnimating_ = false;
        // The flag is cleared first because completing the squash runs its callback, which reads
        // the flag to decide on the spring-back.
        if (mesh) Engine::Tweens::Kill(mesh, true);
    }
    // The heading is read before Prepare, so nothing Prepare does to the body can alter the
    // choice.
    const Engine::Vector3 power = PowerFor(other.GetTransform().Forward());
    jumper->Prepare(std::nullopt);
    if (!mesh) {
        // Nothing to squash: the launch is not held back.
        jumper->Jump(power);
        return;
    }
    Engine::Ref<Actor::IJumper> held = jumper;
    _Jumpers.push_back(held);
    isAnimating_ = true;

    Engine::Ref<Jumper> me = this;
    Engine::Ref<Engine::SceneObject> meshRef = mesh;
    Engine::Tweens::ScaleY(mesh->GetTransform(), 0.3f, 0.1f)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([me, held, power, meshRef] {
            if (!me) return;
            // The body is missing here if the pad broke during the squash; it was cancelled then
            // and must not jump.
            auto it = std::find(me->_Jumpers.begin(), me->_Jumpers.end(), held);
            if (it != me->_Jumpers.end()) {
                me->_Jumpers.erase(it);
                if (Actor::IJumper* j = held.Get()) j->Jump(power);
            }
            if (!me->isAnimating_ || !meshRef) return;
            Engine::Tweens::ScaleY(meshRef->GetTransform(), 1, 1).SetEase(Engine::Ease::OutElastic).OnComplete([me] {
                if (me) me->isAnimating_ = false;
            });
        });
}

void Jumper::OnHit(const HitParam& hit) {
    // Only a Contact hit with the Footstep bit breaks the pad; an explosion with that bit does
    // not.
    if (hit.Type != DamageType::Contact || !AttrUtil::Check(hit.Attr, AttrUtil::Bit(Attr::Footstep))) return;
    // One bit shared with the resistance list is enough to keep the pad whole.
    if (!_ResistanceAttrs.empty() && AttrUtil::Check(hit.Attr, AttrUtil::Get(_ResistanceAttrs))) return;
    if (Engine::SceneObject* root = _Root.Get()) root->SetActive(false);
    if (Engine::SceneObject* broken = _Break.Get()) {
        broken->SetActive(true);
        if (auto* anim = broken->GetComponentInChildren<Engine::Animator>()) anim->SetTrigger("Action");
    }
    for (auto& j : _Jumpers)
        if (Actor::IJumper* jumper = j.Get()) jumper->Cancel();
    // Emptying the list is what makes a pending squash completion skip these bodies.
    _Jumpers.clear();
}

}  // namespace Tessera::App::Game::Collision
