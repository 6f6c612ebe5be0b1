#include "game/App/Game/Gimmick/Attacker.h"

#include "engine/Animation/Animator.h"
#include "engine/Assets/TypeBuilder.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsStreams.h"
#include "engine/Physics/RigidBody.h"
#include "game/App/Game/Actor/Provider.h"
#include "game/App/Game/Collision/HitParam.h"
#include "game/App/Game/Collision/IAttribute.h"
#include "game/App/Game/Collision/IHit.h"

namespace Tessera::App::Game::Gimmick {

TESSERA_REGISTER(Attacker, _Collider);
TESSERA_CONTENT_NAME(Attacker, "App.Game.Gimmick.Attacker");

Attacker::Attacker() = default;
Attacker::~Attacker() = default;

void Attacker::Start() {
    Engine::SceneObject* watched = _Collider ? _Collider->Object() : Object();
    // A bare attacker (a detector beside other behaviour) delivers a harmless record.
    if (!_Param) _Param = std::make_shared<Collision::HitParam>();
    _Param->DamageTrans = &GetTransform();
    Engine::Ref<Attacker> me = this;
    Engine::OnTriggerEnterAsObservable(watched)
        .Subscribe([me](Engine::Collider* other) {
            if (me && other) me->Hit(*other);
        })
        .AddTo(Object());
}

void Attacker::OnHit(Engine::Collider&) {}

void Attacker::Hit(Engine::Collider& collider) {
    Collision::IHit* receiver = Collision::IHit::Find(collider);
    if (!receiver) return;
    Engine::Ref<Actor::Provider> actor = collider.GetComponentInParent<Actor::Provider>();
    if (ownerId_ != Actor::Identifier::Invalid && actor && actor->Identifier() == ownerId_) return;
    _IsKilled = !actor || actor->IsAlive();
    Engine::Ref<Engine::Collider> struck = &collider;
    Engine::Ref<Attacker> me = this;
    OnHit(collider);
    // Read after OnHit, which may hand this victim a record of its own; held, as a receiver may take
    // this hitter out of the scene on the spot.
    std::shared_ptr<Collision::HitParam> param = _Param;
    receiver->OnHit(*param);
    if (!me) return;
    if (actor && actor->IsAlive()) _IsKilled = false;
    if (struck) _HitStream.OnNext(struck.Get());
}

int Attacker::OwnAttr() const {
    const auto* attribute = GetComponent<Collision::IAttribute>();
    return attribute ? attribute->Attr() : 0;
}

}  // namespace Tessera::App::Game::Gimmick
